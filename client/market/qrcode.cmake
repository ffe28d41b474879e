# The receive-transfer QR code: its one-page PDF (libharu, no widgets) and the view.
qv_client_library(qvmarket_qrpdf
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/QrCodePdf.cpp
  DEPS qvtext hpdf Qt6::Gui)
qv_client_library(qvmarket_qrcode
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CCViewQrCodeTransferRee.cpp
  DEPS qvmarket_qrpdf qvfiles qvmarket_kit qvui_controls qvapp qvqr qvtext qvres qvschema Qt6::Widgets)
