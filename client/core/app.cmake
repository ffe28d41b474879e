# Application core: the application object with its start-up and shutdown, shared
# helpers, settings and server list, the multi-view SDI framework.
qv_client_library(qvcore_app
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AppHelpers.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AppPaths.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCheckableDateEdit.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CPager.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSDIApp.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSDIDocTemplate.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSDIFrame.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewBase.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CclaimdeskApp.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CclaimdeskDoc.h
          ${CMAKE_CURRENT_LIST_DIR}/CclaimdeskView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ImageRes.cpp
          ${CMAKE_CURRENT_LIST_DIR}/IniFile.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ServerList.cpp
          ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SingleInstance.cpp
          ${CMAKE_CURRENT_LIST_DIR}/UpdaterLaunch.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ViewRegistry.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WidgetHelpers.cpp
  DEPS qvcore_common qvui_text qvres qvschema Qt6::Widgets Qt6::Network Qt6::Svg)
target_compile_definitions(qvcore_app PRIVATE QV_VERSION_TEXT="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
