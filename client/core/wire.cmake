# The wire: framing, the receive path, the send path and the dispatcher core.
qv_client_library(qvcore_wire
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PacketFramer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CClientMessage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/NetSession.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SendPacket.cpp
          ${CMAKE_CURRENT_LIST_DIR}/Dispatcher.cpp
          ${CMAKE_CURRENT_LIST_DIR}/Dispatcher.h
  DEPS qvcore_common qvnet Qt6::Core protobuf::libprotobuf)
