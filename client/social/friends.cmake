# The friends page: the view with its friend, group, published-claims and messages panes,
# finding, inviting and accepting friends, friend information, sending a message, the
# friend-group manager, the group manager with its dialogs, answering a group
# invitation, the message centre with its chat histories and system messages, the
# system-messages dialog, and the dispatcher cases of these windows.
qv_client_library(qvsocial_friends
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SocialCommon.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FriendGroupCombo.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CFriendListPane.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qvMyFriendDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/qvMyFriendGatherDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CMyPublishInfoDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CMyInfoMsgDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CqvMyFriendView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CAddFdTab.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSearchDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSelGroupDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgAddGoodFriends.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CAcceptFriendDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CFriendInfoDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CMySendMsg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CClusterResultDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCustGatherClusterAdd.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCustGatherModifyShowName.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCustGatherAdd.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCustGatherManager.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CClusterVerifyTipDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCustFriendGroup.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MessageCentreQueries.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CChatHistoryPage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CContactPeopleDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CLookClusterMsgDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CTempSessionMsgDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSysMsgListPage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CFriendVerifyDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CGroupVerifyDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CTradeMsgDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSysMessageDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CMessageManagerDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSysMsgTablePage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgInviteMessage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgGroupMessage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgCheckSysMessage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgScanfMessage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgScanfMessageByFriend.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgScanfMessageByGroup.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgCustSendMessage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgSystemMessage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SystemMessageReplies.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SocialReplies.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FriendsArea.cpp
  DEPS qvsocial_text qvframe qvui_lists qvui_controls qvapp qvwire qvtext qvschema Qt6::Widgets)
