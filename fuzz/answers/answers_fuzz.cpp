// The service's answers and pushes that the client core reads into records beside messages and
// the organisation: session sync rows, contact sync and invitations, reliable notices, the session
// registry, file-transfer and media offers, commands, informs, the assistant, upgrade answers, IQ
// error codes and room configurations. Each element of the input (and each of its children, as
// inside an <iq>) is read by every reader, its rows read cell by cell, and written back out. The
// name a peer's file offer (<si id=...><file name=.../>) is kept under is a plain file name.
#include <memory>
#include <string>

#include <gloox/tag.h>

#include "FuzzReceived.h"
#include "FuzzSupport.h"
#include "FuzzXml.h"
#include "Logic/Assistant.h"
#include "Logic/CommandMgr.h"
#include "Logic/ContactMgr.h"
#include "Logic/FileTrans.h"
#include "Logic/FileTransStanza.h"
#include "Logic/HeaderRows.h"
#include "Logic/InformManager.h"
#include "Logic/IqErrorCode.h"
#include "Logic/MUCRoomMgr.h"
#include "Logic/MediaStanza.h"
#include "Logic/MessageMgr.h"
#include "Logic/NoticeXml.h"
#include "Logic/ReliableNoticePkg.h"
#include "Logic/SessionManager.h"
#include "Logic/Upgrade.h"

namespace {

// Writes the extension back out, as the client does when it answers or logs it.
void WriteBack(const gloox::StanzaExtension& ext) {
    std::unique_ptr<gloox::Tag> back(ext.tag());
    if (back)
        back->xml();
}

void ReadSessions(const gloox::Tag* tag) {
    CSessionManager::CStanzaBase factory;
    std::unique_ptr<gloox::StanzaExtension> read(factory.newInstance(tag));
    if (!read)
        return;
    if (auto* sessions = dynamic_cast<CSessionManager::CSessionStanza*>(read.get())) {
        for (const auto& row : sessions->rows()) {
            for (const std::string& column : row->Columns()) {
                row->Text(column);
                row->Number(column);
            }
            fuzz::Check(row->Text("\x01unnamed").empty(), "a column the header does not name reads a text");
        }
    }
    WriteBack(*read);
}

void ReadRows(const gloox::Tag* tag) {
    CHeaderRows rows;
    rows.Read(tag);
    fuzz::Check(rows.rows.size() == rows.headerSizes.size(),
                "a row without the header length it was read after");
    for (size_t i = 0; i < rows.headerSizes.size(); ++i)
        fuzz::Check(rows.headerSizes[i] <= rows.header.size(),
                    "a row read after a longer header than there is");
}

void ReadAll(const gloox::Tag* tag) {
    ReadSessions(tag);
    ReadRows(tag);

    stReliableNotice notice;
    ReadReliableNotice(tag, notice);
    WriteBack(CReliableNoticePkg(tag));

    WriteBack(CContactMgr::CContact(tag));
    WriteBack(CContactMgr::CInvite(tag));
    WriteBack(CMessageMgr::CSessionReg(tag));
    WriteBack(CFileTransStanza(tag));
    WriteBack(CMediaStanza(tag));
    WriteBack(CCommandMgr::CCommand(tag));
    WriteBack(CInformManager::CStanzaInform(tag));
    WriteBack(CAssistant(tag));
    WriteBack(CUpgrade::CUpgradeStanza(tag));
    CIqErrorCode error(tag);
    error.code();
    ReadRoomConfig("r1@conference.z", tag);
    for (const gloox::Tag* file : tag->findChildren("file"))
        fuzz::CheckPlainFileName(OfferedName(file->findAttribute("name"), tag->findAttribute("id")),
                                 "an offered file is kept under a name that is not a plain file name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto readAll = [](const gloox::Tag* tag) {
        ReadAll(tag);
        for (const gloox::Tag* child : tag->children()) {
            ReadAll(child);
            for (const gloox::Tag* grandchild : child->children())
                ReadAll(grandchild);
        }
    };
    fuzz::ForEachElement(data, size, readAll);
    // as the client receives them: the session service's large answers read from their text
    fuzz::ForEachReceivedElement(data, size, readAll);
    return 0;
}
