/*
 * Holds two constant tables and one lookup. NavigationPages() describes the tabs and buttons that
 * CNavigationBar builds, and PageCommands() describes what each page command stands for. The
 * command number joins them: every button's command has a row in the second table, which
 * FindPageCommand searches. Both tables are built on first call and never change, so references
 * and pointers into them stay valid while the program runs.
 */
#include "frame/FramePages.h"

const std::vector<NavPageInfo>& NavigationPages()
{
    // Each page gives caption, pane id, buttons and the merchant-only flag; each button gives
    // caption, command and icon. The order here is the order of tabs and buttons on screen. Icons
    // may repeat, as 592 does for 2849 and 2850, but commands may not, since the bar keys its
    // buttons by them.
    static const std::vector<NavPageInfo> pages = {
        { "首页", 3005, { { "我的好友", 2826, 462 }, { "特约商户", 2825, 545 }, { "公告资讯", 2838, 544 } }, false },
        { "查询", 3000,
            { { "持有明细", 2805, 456 }, { "变动明细", 2816, 454 }, { "转让登记记录", 2846, 571 },
                { "我是初始债权人", 2847, 591 }, { "我是债务人", 2848, 590 }, { "我是担保人", 2849, 592 },
                { "我是担保受让人", 2850, 592 }, { "电子回单", 2852, 571 } },
            false },
        { "转让", 3003, { { "债权转让", 2812, 455 }, { "转受让确认", 2814, 453 }, { "二维码受让", 2853, 6011 } },
            false },
        { "抵销", 3011,
            { { "债权登记", 2839, 559 }, { "债务登记", 2840, 558 }, { "债权确认", 2841, 557 },
                { "债务确认", 2842, 556 }, { "抵销确认", 2844, 555 }, { "抵销记录", 2843, 560 } },
            false },
        { "投融资", 3004,
            { { "投资债权", 2881, 538 }, { "债权融资", 2880, 536 }, { "成交记录", 2887, 568 },
                { "盈亏统计", 2889, 586 } },
            false },
        { "优惠券", 3010, { { "发放优惠券", 2829, 520 }, { "领用情况表", 2833, 519 } }, true },
        { "系统", 3002,
            { { "我的资料", 2827, 547 }, { "我的银行卡", 2885, 534 }, { "常用客户", 2860, 473 },
                { "修改密码", 2809, 425 }, { "安全设置", 2861, 425 } },
            false },
    };
    return pages;
}

const std::vector<PageCommandInfo>& PageCommands()
{
    using A = PageAction;
    // A new button in NavigationPages() needs a row here, or the lookup of its command returns
    // null. The reverse does not hold: 2801, 2817, 2884 and 2886 have rows but no button. Spacing
    // around the bar and at the end of the texts varies from row to row, so comparing them needs
    // the exact string. Four rows have an action of their own: 2801, 2817, 2826 and 2827; the
    // others use Query.
    static const std::vector<PageCommandInfo> table = {
        { 2801, "CViewStartPage", "", A::StartPage },
        { 2805, "CViewIamInvestor", "查询 |  持有明细", A::Query },
        { 2846, "CCustTranferRegView", "查询 |  转让登记记录", A::Query },
        { 2809, "CViewPassManager", "系统 |  修改密码", A::Query },
        { 2885, "CMyBankCardFormView", "系统 |  我的银行卡", A::Query },
        { 2812, "CViewTransferHoldCrdEle", "转让  |  债权转让", A::Query },
        { 2814, "CCViewConfirmTransfer", "转让  |  转受让确认", A::Query },
        { 2853, "CCViewQrCodeTransferRee", "转让  |  二维码受让债权", A::Query },
        { 2817, "CViewContactUs", "首页 |  联系我们 ", A::ContactUs },
        { 2826, "CqvMyFriendView", "首页 |  我的好友 ", A::FriendsRefresh },
        { 2825, "CMerchantQueryView", "首页 |  特约商户 ", A::Query },
        { 2838, "CViewNoticeInfomation", "首页 |  公告资讯 ", A::Query },
        { 2816, "CViewAccountDetail", "查询 |  变动明细 ", A::Query },
        { 2880, "CFinancingFormView", "投融资  |  债权融资 ", A::Query },
        { 2881, "CInvestmentFormView", "投融资  |  投资债权 ", A::Query },
        { 2884, "CInvestmentDownFormView", "投融资  | 投资债权 ", A::Query },
        { 2886, "CMyMoneyView", "投融资  | 资金查询 ", A::Query },
        { 2887, "CViewDealRecord", "投融资 |  成交记录 ", A::Query },
        { 2889, "CViewInvestReport", "投融资 |  盈亏统计 ", A::Query },
        { 2827, "CCustInfoQueryView", "系统 |  我的资料 ", A::CustInfo },
        { 2860, "CFavoriteCustView", "系统 |  常用客户 ", A::Query },
        { 2861, "CSecuritySettingView", "系统 |  安全设置 ", A::Query },
        { 2829, "CViewVocherLook", "优惠券 |  发放优惠券 ", A::Query },
        { 2833, "CViewVoucherFinancial", "优惠券 |  领用情况表 ", A::Query },
        { 2839, "ViewCrdRecord", "抵销 |  债权登记 ", A::Query },
        { 2842, "CAccountConfirmView", "抵销 |  债务确认 ", A::Query },
        { 2841, "CReceivableConfirmView", "抵销 |  债权确认 ", A::Query },
        { 2840, "CPayApplyView", "抵销 |  债务登记 ", A::Query },
        { 2844, "CCrdOffSetConfirmView", "抵销 |  抵销确认 ", A::Query },
        { 2843, "CCrdOffsetRecordView", "抵销 |  抵销记录 ", A::Query },
        { 2847, "CExpireMyIsCreditorView", "查询 | 我是初始债权人", A::Query },
        { 2848, "CExpireMyIsDebtorView", "查询 | 我是债务人", A::Query },
        { 2849, "CExpireMyIsGuarantorView", "查询 | 我是担保人", A::Query },
        { 2850, "CExpireMyIsSecTFView", "查询 | 我是担保受让人 ", A::Query },
        { 2852, "CCustStockReceiptView", "查询 | 电子回单 ", A::Query },
    };
    return table;
}

const PageCommandInfo* FindPageCommand(int command)
{
    // The first match wins, and as command numbers are unique, row order does not matter. A number
    // that is not a page command, such as the pane id 3005, gives null, so callers must test the
    // result.
    for (const auto& p : PageCommands())
        if (p.command == command)
            return &p;
    return nullptr;
}
