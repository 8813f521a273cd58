#include "NameOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

namespace {

// Positions 0..count-1 in reverse, sorted stably by `less`: inserting each
// name in front of the first one that is not smaller gives an ascending
// order in which equal names stand in the reverse of their previous order,
// which is a stable sort of the reversed list.
template <typename Less> std::vector<int> sortedPositions(size_t count, Less less)
{
    std::vector<int> order(count);
    std::iota(order.rbegin(), order.rend(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    return order;
}

// Every name's characters case-folded, one after the other in one list, so
// a comparison reads two short runs of one compact list. The folded names
// compare unit by unit in UTF-16, as QCollator compares in the C locale;
// each unit is held as two bytes, high byte first, so that comparing the
// bytes compares the units.
class FoldedNames
{
public:
    explicit FoldedNames(const std::vector<QString>& names)
    {
        m_starts.reserve(names.size() + 1);
        for (const QString& name : names) {
            m_starts.push_back(m_bytes.size());
            append(name);
        }
        m_starts.push_back(m_bytes.size());
    }

    bool less(int a, int b) const { return name(a) < name(b); }

private:
    std::string_view name(int s) const
    {
        const size_t start = m_starts[size_t(s)];
        return {m_bytes.data() + start, m_starts[size_t(s) + 1] - start};
    }

    void append(const QString& name)
    {
        const qsizetype length = name.size();
        for (qsizetype i = 0; i < length; ++i) {
            char32_t c = name[i].unicode();
            if (c < 0x80) {
                if (c >= 'A' && c <= 'Z')
                    c += 'a' - 'A';
            } else {
                if (QChar::isHighSurrogate(c) && i + 1 < length && name[i + 1].isLowSurrogate())
                    c = QChar::surrogateToUcs4(char16_t(c), name[++i].unicode());
                c = QChar::toCaseFolded(c);
            }
            if (QChar::requiresSurrogates(c)) {
                appendUnit(QChar::highSurrogate(c));
                appendUnit(QChar::lowSurrogate(c));
            } else {
                appendUnit(char16_t(c));
            }
        }
    }

    void appendUnit(char16_t unit)
    {
        m_bytes.push_back(char(unit >> 8));
        m_bytes.push_back(char(unit & 0xff));
    }

    std::string m_bytes;
    std::vector<size_t> m_starts; // name s is m_bytes[m_starts[s], m_starts[s + 1])
};

} // namespace

std::vector<int> orderByName(const std::vector<QString>& names, const QCollator& collator)
{
    std::vector<int> order;
    if (collator.locale().language() == QLocale::C) {
        const FoldedNames folded(names);
        order = sortedPositions(names.size(), [&](int a, int b) { return folded.less(a, b); });
    } else {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(names.size());
        for (const QString& name : names)
            keys.push_back(collator.sortKey(name));
        order = sortedPositions(names.size(),
                                [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    }
    std::stable_partition(order.begin(), order.end(),
                          [&](int s) { return !names[size_t(s)].isEmpty(); });
    return order;
}
