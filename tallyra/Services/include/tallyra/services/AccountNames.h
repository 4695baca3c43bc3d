// The fixed texts of the account and payment services: addresses, namespaces, actions, change-mark
// keys, result codes and the payment-type names.
#pragma once

#include <string>

namespace Tallyra {

inline const std::string kEcommerceJid = "ecommerce.z";
inline const std::string kEPayJid = "epay.z";

inline const std::string kProductXmlns = "product.solvar";
inline const std::string kOrderXmlns = "order.solvar";
inline const std::string kAccountXmlns = "account.solvar";
inline const std::string kEPayXmlns = "epay.solvar";
inline const std::string kInvoiceXmlns = "invoice.solvar";

namespace action {
inline const std::string kQueryProductByArea = "queryProductByArea";
inline const std::string kQueryProduct = "queryProduct";
inline const std::string kViewProduct = "viewProduct";
inline const std::string kQryOrderList = "qryorderlist";
inline const std::string kQryOrderDetail = "qryorderdetail";
inline const std::string kCreateOrder = "createorder";
inline const std::string kCancelOrder = "cancelorder";
inline const std::string kQryOrderCount = "qryordercount";
inline const std::string kCallPay = "callpay";
inline const std::string kPayCallback = "paycallback";
inline const std::string kQueryBillCount = "query-bill-count";
inline const std::string kQueryBillTerminal = "query-bill-terminal";
inline const std::string kQueryAccount = "query-account";
inline const std::string kQueryConsumeAccount = "query-consume-account";
inline const std::string kAccountConfig = "account-config";
inline const std::string kQueryRecordTerminal = "query-record-terminal";
inline const std::string kSetAccount = "set-account";
inline const std::string kQryInvoiceMap = "qryinvoicemap";
inline const std::string kEditInvoiceMap = "editinvoicemap";
inline const std::string kCreateInvoice = "createinvoice";
inline const std::string kQryInvoiceList = "qryinvoicelist";
inline const std::string kCancelInvoice = "cancelinvoice";
}  // namespace action

inline const std::string kOrderETagKey = "query_Order";
inline const std::string kInvoiceETagKey = "query_Invoices";
inline const std::string kAccountConfigOk = "000000";
inline const std::string kBillCountOk = "0000000";

// The name of a payment type (1 UnionPay, 2 WeChat Pay, 3 Alipay); "非法类型" for any other
// number, also one the service sent out of range.
const std::string& PaymentMethodName(int payType);

// "0" followed by the pay type; the pay method "04" for WeChat Pay, "01" otherwise.
std::string PayTypeId(int payType);
std::string PayMethodId(int payType);

}  // namespace Tallyra
