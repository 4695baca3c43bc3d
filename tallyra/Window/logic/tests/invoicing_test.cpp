// The invoice request form: its checks in their order, the stored area it restores and the address
// of the service's pages.
#include <gtest/gtest.h>

#include "tallyra/windowlogic/Invoicing.h"
#include "win/Text.h"

using namespace Tallyra;

namespace {

InvoiceForm Filled() {
    return {u"某某公司", u"张三", u"13800138000", u"北京市", u"北京市", u"东城区", u"某路1号"};
}

struct FormCase {
    const char* what;
    bool online;
    void (*change)(InvoiceForm&);
    const char16_t* refusal;
};

TEST(InvoicingTest, TheFormIsCheckedInOrder) {
    const std::u16string forty(40, u'路');
    for (const FormCase& c : {
             FormCase{"complete", true, [](InvoiceForm&) {}, u""},
             FormCase{"offline before empty fields", false, [](InvoiceForm& f) { f.title.clear(); },
                      kOfflineText.c_str()},
             FormCase{"no title", true, [](InvoiceForm& f) { f.title.clear(); }, u"索取发票信息不能为空。"},
             FormCase{"no district", true, [](InvoiceForm& f) { f.district.clear(); },
                      u"索取发票信息不能为空。"},
             FormCase{"empty field before a bad mobile", true,
                      [](InvoiceForm& f) {
                          f.address.clear();
                          f.mobile = u"12";
                      },
                      u"索取发票信息不能为空。"},
             FormCase{"ten digits", true, [](InvoiceForm& f) { f.mobile = u"1380013800"; },
                      u"联系电话必须11位手机号。"},
             FormCase{"twelve digits", true, [](InvoiceForm& f) { f.mobile = u"138001380001"; },
                      u"联系电话必须11位手机号。"},
             FormCase{"another first digit", true, [](InvoiceForm& f) { f.mobile = u"23800138000"; },
                      u"联系电话必须11位手机号。"},
             FormCase{"blanks between", true, [](InvoiceForm& f) { f.mobile = u"138 0013 8000"; },
                      u"联系电话必须11位手机号。"},
             FormCase{"full-width digits", true, [](InvoiceForm& f) { f.mobile = u"１３８００１３８０００"; },
                      u"联系电话必须11位手机号。"},
             FormCase{"40 characters", true, [](InvoiceForm& f) { f.address = std::u16string(40, u'路'); },
                      u""},
             FormCase{"41 characters", true, [](InvoiceForm& f) { f.address = std::u16string(41, u'路'); },
                      u"详细地址不得超过40个字符。"},
         }) {
        SCOPED_TRACE(c.what);
        InvoiceForm form = Filled();
        c.change(form);
        EXPECT_EQ(Utf16ToUtf8(InvoiceFormRefusal(c.online, form)), Utf16ToUtf8(c.refusal));
    }
}

TEST(InvoicingTest, TheSubmitSendsTheAreaJoinedWithCommasAndTheStoredIds) {
    const stInvoiceBasicInfo info = InvoiceInfoFrom(Filled(), "addr-1", "title-2");
    EXPECT_EQ(info.area, "北京市,北京市,东城区");
    EXPECT_EQ(info.addressid, "addr-1");
    EXPECT_EQ(info.invoicesetid, "title-2");
    EXPECT_EQ(info.invoicetitle, "某某公司");
    EXPECT_EQ(info.recipients, "张三");
    EXPECT_EQ(info.phone, "13800138000");
    EXPECT_EQ(info.address, "某路1号");
    // What the submit writes, the form restores.
    const auto back = StoredArea(info.area);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->province, u"北京市");
    EXPECT_EQ(back->district, u"东城区");
}

struct AreaCase {
    const char* area;
    const char16_t *province, *city, *district;
};

TEST(InvoicingTest, AStoredAreaSelectsItsPieces) {
    for (const AreaCase& c : {
             AreaCase{"河北省,石家庄市,长安区", u"河北省", u"石家庄市", u"长安区"},
             AreaCase{"上海市,黄浦区", u"上海市", u"上海市", u"黄浦区"},
             AreaCase{"中国,河北省,石家庄市,长安区", u"河北省", u"石家庄市", u"长安区"},
             AreaCase{"澳门", u"澳门", u"澳门", u"澳门"},
             // the profile's "@/" is no separator here
             AreaCase{"河北省@/石家庄市", u"河北省@/石家庄市", u"河北省@/石家庄市", u"河北省@/石家庄市"},
         }) {
        SCOPED_TRACE(c.area);
        const auto area = StoredArea(c.area);
        ASSERT_TRUE(area);
        EXPECT_EQ(area->province, c.province);
        EXPECT_EQ(area->city, c.city);
        EXPECT_EQ(area->district, c.district);
    }
    EXPECT_FALSE(StoredArea(""));
}

TEST(InvoicingTest, AServicePageJoinsItsBaseWithOneSlash) {
    EXPECT_EQ(ServicePageUrl("http://org.example:8080", "/invoiceDesc.do"),
              "http://org.example:8080/invoiceDesc.do");
    EXPECT_EQ(ServicePageUrl("http://org.example:8080/", "/invoiceDesc.do"),
              "http://org.example:8080/invoiceDesc.do");
    EXPECT_EQ(ServicePageUrl("http://org.example/web//", "invoiceDesc.do"),
              "http://org.example/web/invoiceDesc.do");
    EXPECT_EQ(ServicePageUrl("", "/invoiceDesc.do"), "");
}

}  // namespace
