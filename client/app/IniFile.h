#pragma once
// A small INI reader/writer that keeps values as raw bytes (GBK in our files), the way
// the system's profile functions read them: sections and keys are matched without
// regard to ASCII case, blanks around keys and values are dropped, a value in matching
// double or single quotes loses them, lines starting with ';' are comments. Writing
// keeps every other line of the file as it was.
#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

class IniFile {
public:
    IniFile() = default;

    // Parses INI text. Anything that is not a section or key line is kept but ignored.
    static IniFile FromBytes(const QByteArray& text);
    // Reads a file; a missing or unreadable file gives an empty IniFile (and false).
    bool Load(const QString& path);
    // Writes the file atomically (QSaveFile); false on failure.
    bool Save(const QString& path) const;
    QByteArray ToBytes() const;

    bool HasKey(const std::string& section, const std::string& key) const;
    // The raw (GBK) value, or `def` when the section or key is absent.
    std::string Value(const std::string& section, const std::string& key, const std::string& def = {}) const;
    // The value converted from GBK.
    QString Text(const std::string& section, const std::string& key, const QString& def = {}) const;
    // The leading decimal number of the value (sign allowed); `def` when absent, 0 when
    // the value does not start with a number.
    int Int(const std::string& section, const std::string& key, int def = 0) const;

    // Sets a raw value, adding the section and key when missing.
    void SetValue(const std::string& section, const std::string& key, const std::string& value);
    // Sets a value given as text; it is stored as GBK.
    void SetText(const std::string& section, const std::string& key, const QString& value);

private:
    struct Line {
        std::string raw; // the line as read (without its end of line)
        std::string section; // for section lines: the name; else empty
        std::string key; // for key lines: the key as written
        std::string value; // for key lines: the value
        enum Kind { Other, Section, Key } kind = Other;
    };
    int FindKey(const std::string& section, const std::string& key) const;
    std::vector<Line> lines_;
    bool crlf_ = false;
};
