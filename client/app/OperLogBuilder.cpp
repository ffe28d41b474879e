/*
 * Builds the audit record from the caller's texts: the four QString fields become GBK bytes, the
 * customer id is passed unconverted, and the local address is looked up per call.
 */
#include "app/OperLogBuilder.h"

#include "app/AppHelpers.h"
#include "platform/text/TextCodec.h"

com::quorvel::tc::common::buff::OperLogBean MakeOperLogBean(const OperLogText& text)
{
    com::quorvel::tc::common::buff::OperLogBean bean;
    bean.set_clientip(GetLocalIpAddress().toStdString());
    if (!text.custId.empty())
        bean.set_custid(text.custId);
    bean.set_funcname(ToGbk(text.funcName));
    bean.set_btnname(ToGbk(text.btnName));
    bean.set_keyvalues(ToGbk(text.keyValues));
    bean.set_content(ToGbk(text.content));
    return bean;
}
