#pragma once
// Message type codes: the 32-bit type word of every frame on the wire.
//
// Business codes lie between 13001 and 13992. The server does not name its codes, so
// every constant is named after the exchange whose nested Request/Response travels
// under it, with the code itself as suffix (several codes share one exchange; the code
// alone tells the server which operation is meant): k<Exchange>_<code>, the exchange
// name without its trailing "Msg". Pushes that carry plain text or nothing are
// kPush_<code>. The connection events keep their own names (NETEVT_*).
//
// Wire-form irregularities, kept exactly:
//  - 13535 goes out as CancelSaleCrdMsg.Request from the ledger's offset-service dialog
//    and as CrdCloseProtocolMsg.Request from the application; the reply is always read
//    as CrdCloseProtocolMsg.Response.
//  - 13557 and 13560 go out as ExpireSecCrdList.Request; replies are
//    ExpireSecSettleListMsg.Response.
//  - 13825 goes out built with DealRecordNewMsg.Request; the reply is
//    InvestReportMsg.Response.
#include <array>
#include <cstdint>

// Connection ids of the network client.
inline constexpr int kConnBusiness = 1; // BusinessConnection: the business server
inline constexpr int kConnFile = 100; // FileConnection: the file server of the login reply

// Connection events the network layer places in the received stream (24-byte layout).
inline constexpr uint32_t NETEVT_SERVER_TEXT = 33027; // payload: a text from the server
inline constexpr uint32_t NETEVT_OFFLINE = 33028; // connection 1 lost
inline constexpr uint32_t NETEVT_ONLINE = 33029; // connection 1 restored
inline constexpr uint32_t NETEVT_SESSION_EXPIRED = 33030;

// Short names for the codes the core itself sends or watches.
inline constexpr uint32_t kCustLogin = 13001;
inline constexpr uint32_t kHeartBeat = 13002;
inline constexpr uint32_t kLoginOut = 13003;
inline constexpr uint32_t kVersionCheck = 13015;
inline constexpr uint32_t kReconnect = 13038;
inline constexpr uint32_t kNoticePoll = 13783;

// Every business code, by exchange.
inline constexpr uint32_t kCustLogin_13001 = 13001;
inline constexpr uint32_t kHeartBeatCheck_13002 = 13002;
inline constexpr uint32_t kLoginOut_13003 = 13003;
inline constexpr uint32_t kContactUs_13004 = 13004;
inline constexpr uint32_t kSearchCust_13005 = 13005;
inline constexpr uint32_t kInvestFriend_13006 = 13006;
inline constexpr uint32_t kSaveCustFriend_13007 = 13007;
inline constexpr uint32_t kDelFriend_13008 = 13008;
inline constexpr uint32_t kCustFriendInfo_13009 = 13009;
inline constexpr uint32_t kSaveCustFriend_13010 = 13010;
inline constexpr uint32_t kMyAccountDetail_13013 = 13013;
inline constexpr uint32_t kCustHoldCrd_13014 = 13014;
inline constexpr uint32_t kVersionCheck_13015 = 13015;
inline constexpr uint32_t kCustLogo_13016 = 13016;
inline constexpr uint32_t kCustLogo_13017 = 13017;
inline constexpr uint32_t kMySellOrderBuf_13018 = 13018;
inline constexpr uint32_t kMyCustFavoritBuf_13026 = 13026;
inline constexpr uint32_t kMyCustFavoritBuf_13027 = 13027;
inline constexpr uint32_t kMyCustFavoritBuf_13028 = 13028;
inline constexpr uint32_t kMerchantInfo_13031 = 13031;
inline constexpr uint32_t kMerchantInfo_13032 = 13032;
inline constexpr uint32_t kMerchantDetailInfo_13033 = 13033;
inline constexpr uint32_t kMyAccountDetail_13034 = 13034;
inline constexpr uint32_t kCustHoldCrd_13035 = 13035;
inline constexpr uint32_t kCustInfoQuery_13036 = 13036;
inline constexpr uint32_t kCustLogo_13037 = 13037;
inline constexpr uint32_t kReconnect_13038 = 13038;
inline constexpr uint32_t kPush_13039 = 13039; // push: plain text or nothing
inline constexpr uint32_t kCustLogin_13041 = 13041;
inline constexpr uint32_t kCustOpenSrv_13042 = 13042;
inline constexpr uint32_t kCustOpenSrv_13043 = 13043;
inline constexpr uint32_t kCustOpenSrv_13044 = 13044;
inline constexpr uint32_t kCustHoldDetail_13045 = 13045;
inline constexpr uint32_t kCustOpenSrv_13046 = 13046;
inline constexpr uint32_t kCustOpenSrv_13047 = 13047;
inline constexpr uint32_t kCustOpenSrv_13048 = 13048;
inline constexpr uint32_t kCustOpenSrv_13049 = 13049;
inline constexpr uint32_t kCustFriendCluster_13050 = 13050;
inline constexpr uint32_t kCustCluster_13051 = 13051;
inline constexpr uint32_t kCustFriendCluster_13052 = 13052;
inline constexpr uint32_t kCustFriendCluster_13053 = 13053;
inline constexpr uint32_t kCustFriendCluster_13054 = 13054;
inline constexpr uint32_t kQueryCustFriend_13055 = 13055;
inline constexpr uint32_t kCustCluster_13056 = 13056;
inline constexpr uint32_t kCustCluster_13057 = 13057;
inline constexpr uint32_t kCustCluster_13058 = 13058;
inline constexpr uint32_t kIndType_13059 = 13059;
inline constexpr uint32_t kQueryCustFriend_13060 = 13060;
inline constexpr uint32_t kMyAccountPrint_13061 = 13061;
inline constexpr uint32_t kQueryMerchantCouponsInfo_13071 = 13071;
inline constexpr uint32_t kQueryMerchantCouponsInfo_13072 = 13072;
inline constexpr uint32_t kQueryMerchantCouponsInfo_13073 = 13073;
inline constexpr uint32_t kCustComment_13075 = 13075;
inline constexpr uint32_t kCustLogo_13076 = 13076;
inline constexpr uint32_t kCustLogo_13080 = 13080;
inline constexpr uint32_t kCustAttach_13082 = 13082;
inline constexpr uint32_t kCustOpenSrv_13084 = 13084;
inline constexpr uint32_t kCustOpenSrv_13085 = 13085;
inline constexpr uint32_t kCustOpenSrv_13086 = 13086;
inline constexpr uint32_t kCustFriendGroup_13101 = 13101;
inline constexpr uint32_t kCustFriendGroup_13102 = 13102;
inline constexpr uint32_t kCustFriendGroup_13103 = 13103;
inline constexpr uint32_t kSysMessageCount_13104 = 13104;
inline constexpr uint32_t kQueryCustGroup_13105 = 13105;
inline constexpr uint32_t kUpdateCustInvited_13106 = 13106;
inline constexpr uint32_t kUpdateCustInvited_13107 = 13107;
inline constexpr uint32_t kPush_13108 = 13108; // push: plain text or nothing
inline constexpr uint32_t kPush_13109 = 13109; // push: plain text or nothing
inline constexpr uint32_t kPush_13110 = 13110; // push: plain text or nothing
inline constexpr uint32_t kPush_13111 = 13111; // push: plain text or nothing
inline constexpr uint32_t kPush_13112 = 13112; // push: plain text or nothing
inline constexpr uint32_t kPush_13113 = 13113; // push: plain text or nothing
inline constexpr uint32_t kPush_13114 = 13114; // push: plain text or nothing
inline constexpr uint32_t kPush_13115 = 13115; // push: plain text or nothing
inline constexpr uint32_t kPush_13116 = 13116; // push: plain text or nothing
inline constexpr uint32_t kPush_13117 = 13117; // push: plain text or nothing
inline constexpr uint32_t kPush_13118 = 13118; // push: plain text or nothing
inline constexpr uint32_t kPush_13119 = 13119; // push: plain text or nothing
inline constexpr uint32_t kPush_13121 = 13121; // push: plain text or nothing
inline constexpr uint32_t kPush_13122 = 13122; // push: plain text or nothing
inline constexpr uint32_t kPush_13123 = 13123; // push: plain text or nothing
inline constexpr uint32_t kPush_13124 = 13124; // push: plain text or nothing
inline constexpr uint32_t kPush_13125 = 13125; // push: plain text or nothing
inline constexpr uint32_t kPush_13126 = 13126; // push: plain text or nothing
inline constexpr uint32_t kMyTransferReg_13128 = 13128;
inline constexpr uint32_t kMyInContact_13129 = 13129;
inline constexpr uint32_t kMyTransferReg_13130 = 13130;
inline constexpr uint32_t kCrdCash_13131 = 13131;
inline constexpr uint32_t kCrdCash_13132 = 13132;
inline constexpr uint32_t kPush_13228 = 13228; // push: plain text or nothing
inline constexpr uint32_t kPush_13229 = 13229; // push: plain text or nothing
inline constexpr uint32_t kPush_13230 = 13230; // push: plain text or nothing
inline constexpr uint32_t kPush_13231 = 13231; // push: plain text or nothing
inline constexpr uint32_t kPush_13232 = 13232; // push: plain text or nothing
inline constexpr uint32_t kPush_13233 = 13233; // push: plain text or nothing
inline constexpr uint32_t kPush_13234 = 13234; // push: plain text or nothing
inline constexpr uint32_t kPush_13235 = 13235; // push: plain text or nothing
inline constexpr uint32_t kPush_13236 = 13236; // push: plain text or nothing
inline constexpr uint32_t kPush_13237 = 13237; // push: plain text or nothing
inline constexpr uint32_t kValidateCode_13501 = 13501;
inline constexpr uint32_t kValidateCode_13502 = 13502;
inline constexpr uint32_t kResetPwdCheck_13503 = 13503;
inline constexpr uint32_t kResetPwdCheck_13504 = 13504;
inline constexpr uint32_t kResetPwdCheck_13505 = 13505;
inline constexpr uint32_t kResetPwdUpdate_13506 = 13506;
inline constexpr uint32_t kTradeSmsCode_13507 = 13507;
inline constexpr uint32_t kCustAttachDown_13509 = 13509;
inline constexpr uint32_t kMyRecvAndPay_13510 = 13510;
inline constexpr uint32_t kSaveRecvAndPay_13511 = 13511;
inline constexpr uint32_t kMyRecvAndPay_13512 = 13512;
inline constexpr uint32_t kMyRecvAndPay_13513 = 13513;
inline constexpr uint32_t kMyRecvAndPay_13514 = 13514;
inline constexpr uint32_t kMyOffSetConfirm_13515 = 13515;
inline constexpr uint32_t kMyOffSetConfirmDetail_13516 = 13516;
inline constexpr uint32_t kOffSetSignConfirmSign_13517 = 13517;
inline constexpr uint32_t kMyRecvAndPay_13518 = 13518;
inline constexpr uint32_t kMyAccountPay_13519 = 13519;
inline constexpr uint32_t kMyAccountPay_13520 = 13520;
inline constexpr uint32_t kMyRecvAndPay_13521 = 13521;
inline constexpr uint32_t kSaveRecvAndPay_13522 = 13522;
inline constexpr uint32_t kMyRecvAndPay_13524 = 13524;
inline constexpr uint32_t kSelectCustInfo_13526 = 13526;
inline constexpr uint32_t kOffSetRecord_13527 = 13527;
inline constexpr uint32_t kOffSetRecordInfo_13528 = 13528;
inline constexpr uint32_t kCustAttachDown_13529 = 13529;
inline constexpr uint32_t kCancelSaleCrd_13530 = 13530;
inline constexpr uint32_t kCancelSaleCrd_13531 = 13531;
inline constexpr uint32_t kMyRecvAndPay_13532 = 13532;
inline constexpr uint32_t kMyRecvAndPay_13533 = 13533;
inline constexpr uint32_t kCreditContract_13534 = 13534;
inline constexpr uint32_t kCrdCloseProtocol_13535
    = 13535; // sent as CancelSaleCrdMsg or CrdCloseProtocolMsg; reply CrdCloseProtocolMsg
inline constexpr uint32_t kCancelSaleCrd_13536 = 13536;
inline constexpr uint32_t kMyRecvAndPay_13540 = 13540;
inline constexpr uint32_t kMyRecvAndPay_13541 = 13541;
inline constexpr uint32_t kMyRecvAndPay_13542 = 13542;
inline constexpr uint32_t kExpireManagementList_13550 = 13550;
inline constexpr uint32_t kExpireManagementList_13551 = 13551;
inline constexpr uint32_t kExpireManagementList_13552 = 13552;
inline constexpr uint32_t kExpireManagementList_13553 = 13553;
inline constexpr uint32_t kExpireManagementList_13554 = 13554;
inline constexpr uint32_t kExpireManagementList_13555 = 13555;
inline constexpr uint32_t kExpireSecCrdList_13556 = 13556;
inline constexpr uint32_t kExpireSecCrdList_13557 = 13557; // reply: ExpireSecSettleListMsg.Response
inline constexpr uint32_t kExpireSecSettleDatile_13558 = 13558;
inline constexpr uint32_t kExpireSecSettleChange_13559 = 13559;
inline constexpr uint32_t kExpireSecCrdList_13560 = 13560; // reply: ExpireSecSettleListMsg.Response
inline constexpr uint32_t kCustStockReceipt_13570 = 13570;
inline constexpr uint32_t kCustAttachDown_13571 = 13571;
inline constexpr uint32_t kCustAttachDown_13572 = 13572;
inline constexpr uint32_t kCustStockReceiptLog_13573 = 13573;
inline constexpr uint32_t kCustHoldCrd_13574 = 13574;
inline constexpr uint32_t kCustHoldCrd_13575 = 13575;
inline constexpr uint32_t kCustAttachDownBatch_13576 = 13576;
inline constexpr uint32_t kCustStockReceipt_13577 = 13577;
inline constexpr uint32_t kCustAttachDown_13578 = 13578;
inline constexpr uint32_t kPayOrder_13701 = 13701;
inline constexpr uint32_t kQueryPayOrder_13702 = 13702;
inline constexpr uint32_t kQueryPayOrder_13703 = 13703;
inline constexpr uint32_t kCancelOrder_13705 = 13705;
inline constexpr uint32_t kAttach_13707 = 13707;
inline constexpr uint32_t kGetOrderDetail_13708 = 13708;
inline constexpr uint32_t kGetOrderDetail_13709 = 13709;
inline constexpr uint32_t kDealRecord_13710 = 13710;
inline constexpr uint32_t kCustBankCardAuth_13721 = 13721;
inline constexpr uint32_t kCustBankCardAuth_13722 = 13722;
inline constexpr uint32_t kCustBankCardAuthAdd_13723 = 13723;
inline constexpr uint32_t kCustBankCardAuthDelete_13724 = 13724;
inline constexpr uint32_t kCustBankCardAuthAdd_13725 = 13725;
inline constexpr uint32_t kCustBankCardAuthDelete_13726 = 13726;
inline constexpr uint32_t kChinaUnionPaySupportBank_13727 = 13727;
inline constexpr uint32_t kProvinceList_13728 = 13728;
inline constexpr uint32_t kCityList_13729 = 13729;
inline constexpr uint32_t kWithholdingProtocol_13730 = 13730;
inline constexpr uint32_t kCheckTradePwd_13731 = 13731;
inline constexpr uint32_t kChinaUnionPaySupportBank_13732 = 13732;
inline constexpr uint32_t kChangeDefaultBankCard_13733 = 13733;
inline constexpr uint32_t kDiction_13734 = 13734;
inline constexpr uint32_t kCrdDisclosure_13735 = 13735;
inline constexpr uint32_t kBankCardCheck_13737 = 13737;
inline constexpr uint32_t kCanSaleCrd_13751 = 13751;
inline constexpr uint32_t kCanSaleCrdDetail_13752 = 13752;
inline constexpr uint32_t kDirectionCust_13753 = 13753;
inline constexpr uint32_t kCustGroup_13754 = 13754;
inline constexpr uint32_t kSaleCrd_13755 = 13755;
inline constexpr uint32_t kCancelSaleCrd_13756 = 13756;
inline constexpr uint32_t kSalingCrd_13757 = 13757;
inline constexpr uint32_t kQueryPayOrder_13758 = 13758;
inline constexpr uint32_t kSaleCrdFeeInfo_13759 = 13759;
inline constexpr uint32_t kQueryPayOrder_13760 = 13760;
inline constexpr uint32_t kPublishCust_13761 = 13761;
inline constexpr uint32_t kCreditContract_13762 = 13762;
inline constexpr uint32_t kCrdTradeControl_13763 = 13763;
inline constexpr uint32_t kBuyOrder_13781 = 13781;
inline constexpr uint32_t kBuyCrd_13782 = 13782;
inline constexpr uint32_t kNoticeInfoBean_13783 = 13783;
inline constexpr uint32_t kMyMoney_13784 = 13784;
inline constexpr uint32_t kMyInTransfer_13803 = 13803;
inline constexpr uint32_t kMyInTransfer_13804 = 13804;
inline constexpr uint32_t kMyOutTransfer_13805 = 13805;
inline constexpr uint32_t kMyOutTransfer_13807 = 13807;
inline constexpr uint32_t kMyHoldTransferSign_13808 = 13808;
inline constexpr uint32_t kMyInContact_13809 = 13809;
inline constexpr uint32_t kMyInTransfer_13810 = 13810;
inline constexpr uint32_t kMyInTransfer_13811 = 13811;
inline constexpr uint32_t kMyInTransfer_13812 = 13812;
inline constexpr uint32_t kMyInTransfer_13813 = 13813;
inline constexpr uint32_t kMyOutTransfer_13814 = 13814;
inline constexpr uint32_t kMyHoldCreditTransfer_13815 = 13815;
inline constexpr uint32_t kMyOutTransfer_13818 = 13818;
inline constexpr uint32_t kCheckTradePwd_13819 = 13819;
inline constexpr uint32_t kCheckTradePwd_13820 = 13820;
inline constexpr uint32_t kGetFeeInfo_13821 = 13821;
inline constexpr uint32_t kDealRecordNew_13824 = 13824;
inline constexpr uint32_t kDealRecordNew_13825 = 13825; // request DealRecordNewMsg, reply InvestReportMsg
inline constexpr uint32_t kMyInTransfer_13826 = 13826;
inline constexpr uint32_t kModifyPassWord_13903 = 13903;
inline constexpr uint32_t kModifyPassWord_13904 = 13904;
inline constexpr uint32_t kModifyPassWord_13905 = 13905;
inline constexpr uint32_t kMyCustFavoritBuf_13912 = 13912;
inline constexpr uint32_t kMyCustFavoritBuf_13913 = 13913;
inline constexpr uint32_t kModifyPassWord_13915 = 13915;
inline constexpr uint32_t kQueryCustInvited_13917 = 13917;
inline constexpr uint32_t kUpdateCustInvited_13918 = 13918;
inline constexpr uint32_t kCustFriendGroup_13919 = 13919;
inline constexpr uint32_t kAccpetCustInvaited_13920 = 13920;
inline constexpr uint32_t kQueryCustFriend_13921 = 13921;
inline constexpr uint32_t kUpdateCustInvited_13922 = 13922;
inline constexpr uint32_t kCustCluster_13923 = 13923;
inline constexpr uint32_t kCustFriendGroup_13924 = 13924;
inline constexpr uint32_t kInsertCustMessageSendBox_13927 = 13927;
inline constexpr uint32_t kInsertCustMessageSendBox_13928 = 13928;
inline constexpr uint32_t kCustSendMessage_13930 = 13930;
inline constexpr uint32_t kCustSendMessage_13931 = 13931;
inline constexpr uint32_t kCustSendMessage_13932 = 13932;
inline constexpr uint32_t kCustMessageType_13933 = 13933;
inline constexpr uint32_t kSessionMsgInfo_13934 = 13934;
inline constexpr uint32_t kQueryUseCustCouponInfo_13935 = 13935;
inline constexpr uint32_t kChangeUseCustCouponInfoBz_13936 = 13936;
inline constexpr uint32_t kCustSendMessage_13937 = 13937;
inline constexpr uint32_t kCustSendMessage_13938 = 13938;
inline constexpr uint32_t kPush_13939 = 13939; // push: plain text or nothing
inline constexpr uint32_t kMessageCount_13980 = 13980;
inline constexpr uint32_t kContactsInfo_13981 = 13981;
inline constexpr uint32_t kSessionMsgInfo_13982 = 13982;
inline constexpr uint32_t kClusterInfo_13983 = 13983;
inline constexpr uint32_t kSessionMsgInfo_13984 = 13984;
inline constexpr uint32_t kTemporaryInfo_13985 = 13985;
inline constexpr uint32_t kSessionMsgInfo_13986 = 13986;
inline constexpr uint32_t kSysMsgInfo_13987 = 13987;
inline constexpr uint32_t kCustFriendInvitedInfo_13988 = 13988;
inline constexpr uint32_t kCustClusterMsgInfo_13989 = 13989;
inline constexpr uint32_t kTransactionMsgInfo_13990 = 13990;
inline constexpr uint32_t kCustFriendCheckedInfo_13991 = 13991;
inline constexpr uint32_t kCustClusterInvitedInfo_13992 = 13992;

// The codes the dispatcher has a case for (business codes; the four connection events
// come on top). 13002, 13003, 13082, 13507, 13573 and 13919 are sent without one.
inline constexpr std::array<uint32_t, 248> kCodesWithCase = {
    13001,
    13004,
    13005,
    13006,
    13007,
    13008,
    13009,
    13010,
    13013,
    13014,
    13015,
    13016,
    13017,
    13018,
    13026,
    13027,
    13028,
    13031,
    13032,
    13033,
    13034,
    13035,
    13036,
    13037,
    13038,
    13039,
    13041,
    13042,
    13043,
    13044,
    13045,
    13046,
    13047,
    13048,
    13049,
    13050,
    13051,
    13052,
    13053,
    13054,
    13055,
    13056,
    13057,
    13058,
    13059,
    13060,
    13061,
    13071,
    13072,
    13073,
    13075,
    13076,
    13080,
    13084,
    13085,
    13086,
    13101,
    13102,
    13103,
    13104,
    13105,
    13106,
    13107,
    13108,
    13109,
    13110,
    13111,
    13112,
    13113,
    13114,
    13115,
    13116,
    13117,
    13118,
    13119,
    13121,
    13122,
    13123,
    13124,
    13125,
    13126,
    13128,
    13129,
    13130,
    13131,
    13132,
    13228,
    13229,
    13230,
    13231,
    13232,
    13233,
    13234,
    13235,
    13236,
    13237,
    13501,
    13502,
    13503,
    13504,
    13505,
    13506,
    13509,
    13510,
    13511,
    13512,
    13513,
    13514,
    13515,
    13516,
    13517,
    13518,
    13519,
    13520,
    13521,
    13522,
    13524,
    13526,
    13527,
    13528,
    13529,
    13530,
    13531,
    13532,
    13533,
    13534,
    13535,
    13536,
    13540,
    13541,
    13542,
    13550,
    13551,
    13552,
    13553,
    13554,
    13555,
    13556,
    13557,
    13558,
    13559,
    13560,
    13570,
    13571,
    13572,
    13574,
    13575,
    13576,
    13577,
    13578,
    13701,
    13702,
    13703,
    13705,
    13707,
    13708,
    13709,
    13710,
    13721,
    13722,
    13723,
    13724,
    13725,
    13726,
    13727,
    13728,
    13729,
    13730,
    13731,
    13732,
    13733,
    13734,
    13735,
    13737,
    13751,
    13752,
    13753,
    13754,
    13755,
    13756,
    13757,
    13758,
    13759,
    13760,
    13761,
    13762,
    13763,
    13781,
    13782,
    13783,
    13784,
    13803,
    13804,
    13805,
    13807,
    13808,
    13809,
    13810,
    13811,
    13812,
    13813,
    13814,
    13815,
    13818,
    13819,
    13820,
    13821,
    13824,
    13825,
    13826,
    13903,
    13904,
    13905,
    13912,
    13913,
    13915,
    13917,
    13918,
    13920,
    13921,
    13922,
    13923,
    13924,
    13927,
    13928,
    13930,
    13931,
    13932,
    13933,
    13934,
    13935,
    13936,
    13937,
    13938,
    13939,
    13980,
    13981,
    13982,
    13983,
    13984,
    13985,
    13986,
    13987,
    13988,
    13989,
    13990,
    13991,
    13992,
};

// Codes whose requests travel on the file connection (100). 13572 goes on connection 1
// from the receipt viewer and on 100 from every other sender. Replies come back on the
// connection of their request.
inline constexpr std::array<uint32_t, 10> kFileConnectionCodes
    = { 13016, 13017, 13037, 13076, 13080, 13082, 13509, 13529, 13571, 13576 };

// The connection a request of `code` normally travels on.
constexpr int DefaultConnectionOf(uint32_t code)
{
    for (uint32_t c : kFileConnectionCodes)
        if (c == code)
            return kConnFile;
    return code == 13572 ? kConnFile : kConnBusiness;
}

// True for the four connection events.
constexpr bool IsConnectionEvent(uint32_t code)
{
    return code >= NETEVT_SERVER_TEXT && code <= NETEVT_SESSION_EXPIRED;
}
