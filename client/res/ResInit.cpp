// Anchor of the image resource library; the resources themselves are linked in
// as objects by Qt's resource rules.
int qvResAnchor = 0;
