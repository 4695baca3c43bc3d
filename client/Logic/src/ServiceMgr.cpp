/*
 * Fetches the service list and the ad pictures per location, and keeps them in the store and in
 * the organisation cache. Each query carries the etag of the data already held, and a reply either
 * replaces everything (fullScale) or changes single items. Send records which window asked, and
 * handleIqID takes that entry back to decide whom to tell. LoadServiceData fills the cache from
 * the store without asking the service.
 */
#include "Logic/ServiceMgr.h"

#include <cstdlib>
#include <memory>

#include <gloox/clientbase.h>
#include <gloox/iq.h>
#include <gloox/tag.h>

#include "Common/Constants.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/CoreContext.h"
#include "Logic/OrgCache.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Logic/xmpp/TagStanza.h"

namespace {

const char kServiceListQuery[] = "getServiceList";
const char kAdSpaceQuery[] = "getAdSpaceDetail";

bool IsFullScale(const gloox::Tag* query) { return query->findAttribute("synType") == "fullScale"; }

}  // namespace

CServiceMgr::CServiceMgr(gloox::ClientBase* client, ICoreContext* core) : m_client(client), m_core(core) {
    RegisterStanzaExtension(*m_client, CTagStanza::Prototype(kExtService, "query", XMLNS_SERVICE));
    m_client->registerIqHandler(this, kExtService);
}

CServiceMgr::~CServiceMgr() = default;

void CServiceMgr::Send(gloox::Tag* query, HWND hwnd, int context) {
    const std::string id = m_client->getID();
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(std::string("service.") + SERVICE_DOMAIN), id);
    iq.addExtension(new CTagStanza(kExtService, std::string(), query));
    // Recorded before sending, so that the entry exists however soon the reply arrives.
    m_requests.Add(id, hwnd);
    m_client->send(iq, this, context);
}

void CServiceMgr::QueryAllServices(HWND hwnd) {
    auto* query = new gloox::Tag("query");
    query->setXmlns(XMLNS_SERVICE);
    query->addAttribute("type", kServiceListQuery);
    // The key parts must match those in ApplyServices and ResetServiceData. Ad lists use the
    // location as the last part, so each location has its own etag.
    query->addAttribute(
        "etag", m_core->Store().KeyValues().GetETagByParts(kExtService, kServiceList, 0, std::string()));
    Send(query, hwnd, kServiceList);
}

void CServiceMgr::QueryAdSpaceDetail(const std::string& location) {
    auto* query = new gloox::Tag("query");
    query->setXmlns(XMLNS_SERVICE);
    query->addAttribute("type", kAdSpaceQuery);
    query->addAttribute("location", location);
    query->addAttribute("etag",
                        m_core->Store().KeyValues().GetETagByParts(kExtService, kAdSpace, 0, location));
    Send(query, nullptr, kAdSpace);
}

void CServiceMgr::LoadServiceData() {
    CDataMgr& store = m_core->Store();
    m_core->OrgCache().LoadServices(store);
    for (const char* location : kAdLocations)
        m_core->OrgCache().LoadAdList(store, location);
}

void CServiceMgr::ResetServiceData() {
    CDataMgr& store = m_core->Store();
    store.Services().ClearServiceInfo();
    // The etag is emptied along with the data; left in place, it would tell the service that the
    // client still holds the list just cleared.
    store.KeyValues().SetETagByParts(kExtService, kServiceList, 0, std::string(), std::string());
    m_core->OrgCache().ClearServices();
    for (const char* location : kAdLocations) {
        store.Services().DeleteServiceAdPicsAt(location);
        store.KeyValues().SetETagByParts(kExtService, kAdSpace, 0, location, std::string());
        m_core->OrgCache().SetAdList(location, nullptr);
    }
}

void CServiceMgr::ApplyServices(const gloox::Tag* query) {
    CDataMgr& store = m_core->Store();
    bool written = true;
    // A full list replaces what is held, so services missing from it disappear. Any other reply is
    // applied on top of the existing rows.
    if (IsFullScale(query)) {
        written = store.Services().ClearServiceInfo();
        m_core->OrgCache().ClearServices();
    }
    for (const gloox::Tag* item : query->findChildren("item")) {
        auto service = std::make_shared<stServiceInfo>();
        service->serviceID = item->findAttribute("jid");
        if (service->serviceID.empty())
            continue;
        const std::string oper = item->findAttribute("oper");
        // Removed from the cache for both cases: a delete ends there, and an update adds the new
        // object below without leaving the old one beside it.
        m_core->OrgCache().RemoveService(service->serviceID);
        if (oper == "delete") {
            // The store call stands before && written so that it still runs after an earlier
            // failure. The other way round, one failed item would skip the writes of all later
            // ones.
            written = store.Services().DeleteServiceInfo(service->serviceID) && written;
            continue;
        }
        service->serviceName = item->findAttribute("name");
        service->forwardUrl = item->findAttribute("url");
        service->iconUrl = item->findAttribute("icon");
        service->sortIndex = std::strtoll(item->findAttribute("sort").c_str(), nullptr, 10);
        service->remark = item->findAttribute("remark");
        written = store.Services().AddOrUpdateServiceInfo(service) && written;
        m_core->OrgCache().AddService(service);
    }
    // The new etag is kept only if every write succeeded. Otherwise the next query sends the old
    // one.
    if (written)
        store.KeyValues().SetETagByParts(kExtService, kServiceList, 0, std::string(),
                                         query->findAttribute("etag"));
}

void CServiceMgr::ApplyAdSpace(const gloox::Tag* query) {
    CDataMgr& store = m_core->Store();
    const std::string location = query->findAttribute("location");
    bool written = true;
    if (IsFullScale(query)) {
        written = store.Services().DeleteServiceAdPicsAt(location);
        // A missing interval attribute reads as an empty string, which atoi turns into 0.
        written = store.Services().AddOrUpdateServiceAd(
                      {location, std::atoi(query->findAttribute("interval").c_str())}) &&
                  written;
    }
    for (const gloox::Tag* item : query->findChildren("item")) {
        auto pic = std::make_shared<stAdPicInfo>();
        pic->adPicId = item->findAttribute("id");
        if (pic->adPicId.empty())
            continue;
        if (item->findAttribute("oper") == "delete") {
            written = store.Services().DeleteServiceAdPic(pic->adPicId) && written;
            continue;
        }
        pic->adUrl = item->findAttribute("adurl");
        pic->forwardUrl = item->findAttribute("url");
        pic->sortIndex = std::strtoll(item->findAttribute("sort").c_str(), nullptr, 10);
        pic->location = location;
        written = store.Services().AddOrUpdateServiceAdPic(pic) && written;
    }
    if (written)
        store.KeyValues().SetETagByParts(kExtService, kAdSpace, 0, location, query->findAttribute("etag"));
    // The cache is not changed item by item as for services, but reloaded from the store once the
    // writes are done. This happens after a failed write too, so the cache follows what the store
    // holds.
    m_core->OrgCache().LoadAdList(store, location);
}

void CServiceMgr::handleIqID(const gloox::IQ& iq, int context) {
    // Taken before the checks below, so a refused query does not leave its entry behind.
    const HWND hwnd = m_requests.Take(iq.id());
    const gloox::Tag* query = FindTagStanza(iq, kExtService);
    if (iq.subtype() != gloox::IQ::Result || !query) {
        VT_LOG_WARN("service query " << context << " refused");
        return;
    }
    // Ad replies end here and post no window message; the refresh message below is for the service
    // list.
    if (context == kAdSpace) {
        ApplyAdSpace(query);
        return;
    }
    ApplyServices(query);
    auto notify = m_core->Notify();
    if (!notify)
        return;
    // The window may have been closed while the query was under way. In that case, or when none
    // was given, all enabled windows are told instead.
    if (hwnd && IsWindow(hwnd))
        notify->PostTo(hwnd, MSG_SERVICE_ACCOUNTS_REFRESHED, 0, 0);
    else
        notify->PostToEnabledWnds(MSG_SERVICE_ACCOUNTS_REFRESHED, 0, 0);
}
