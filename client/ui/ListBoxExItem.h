#pragma once
// One row record of CListBoxEx: a group header (kind 1) or a member (kind 0).
#include <QColor>
#include <QString>
#include <cstdint>

struct ListBoxExItem {
    static constexpr std::uint32_t kCollapsedFlags = 0xABCD0000u; // how owners create groups
    static constexpr std::uint32_t kExpandedFlags = 0xABCDABCDu;

    int id = 0; // its decimal text is the row text
    int groupId = 0; // members: their group
    int memberCount = 0; // groups: members added so far
    QString name;
    int imageIndex = 2; // members: avatar in the image list (2 = default avatar)
    QString picturePath; // members: avatar picture file, may be empty
    int kind = 0; // 1 group, 0 member
    QString secondLine; // members: grey second line, may be empty
    std::uint32_t flags = kCollapsedFlags; // groups: bit 0 = expanded
    QColor textColor = Qt::black; // members: colour of the name line
    QString nameSuffix; // members: appended to the name, e.g. "  （未开户）"

    bool isGroup() const { return kind == 1; }
    bool isExpanded() const { return flags & 1u; }
};
