#include "NameOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// Names that compare equal stand in the reverse of their previous order (the
// later one first): that is what inserting each name in front of the first
// one that is not smaller gives. Each sort below ends a tie that way.

// Every name's characters case-folded, one after the other in one list, so
// a comparison reads two short runs of one compact list. The folded names
// compare unit by unit in UTF-16, as QCollator compares in the C locale.
// Each unit is held in one to three bytes the way UTF-8 writes a number
// (surrogates too are written one by one), so that comparing the bytes
// compares the units, and a name in plain letters takes a byte a letter.
class FoldedNames
{
public:
    explicit FoldedNames(const std::vector<QString>& names)
    {
        // A unit folds to at most two units of three bytes each.
        size_t units = 0;
        for (const QString& name : names)
            units += size_t(name.size());
        m_bytes = std::make_unique_for_overwrite<char[]>(6 * units);
        m_starts.reserve(names.size() + 1);
        m_starts.push_back(0);
        // Each name's characters are somewhere of their own, so those of a
        // name a few places ahead are asked for early.
        constexpr size_t ahead = 8;
        for (size_t s = 0; s < names.size(); ++s) {
            if (s + ahead < names.size())
                __builtin_prefetch(names[s + ahead].constData());
            m_starts.push_back(append(names[s], m_starts.back()));
        }
        findCommonStart();
    }

    int compare(int a, int b) const { return name(a).compare(name(b)); }

    // Eight bytes of name s from where the names begin to differ, high byte
    // first and zeros past its end: when two of them differ, they order the
    // two names as `compare` does.
    quint64 prefix(int s) const
    {
        const std::string_view whole = name(s);
        const std::string_view rest = whole.substr(std::min(m_commonStart, whole.size()));
        quint64 bytes = 0;
        for (size_t i = 0; i < 8; ++i)
            bytes = (bytes << 8) | (i < rest.size() ? quint8(rest[i]) : 0);
        return bytes;
    }

private:
    std::string_view name(int s) const
    {
        const size_t start = m_starts[size_t(s)];
        return {m_bytes.get() + start, m_starts[size_t(s) + 1] - start};
    }

    // Writes the folded name from byte `end` on and returns where it ends.
    size_t append(const QString& name, size_t end)
    {
        char* const bytes = m_bytes.get();
        auto put = [&](char16_t unit) {
            if (unit < 0x80) {
                bytes[end++] = char(unit);
            } else if (unit < 0x800) {
                bytes[end++] = char(0xc0 | (unit >> 6));
                bytes[end++] = char(0x80 | (unit & 0x3f));
            } else {
                bytes[end++] = char(0xe0 | (unit >> 12));
                bytes[end++] = char(0x80 | ((unit >> 6) & 0x3f));
                bytes[end++] = char(0x80 | (unit & 0x3f));
            }
        };
        const qsizetype length = name.size();
        const QChar* units = name.constData();
        for (qsizetype i = 0; i < length; ++i) {
            char32_t c = units[i].unicode();
            if (c < 0x80) {
                if (c >= 'A' && c <= 'Z')
                    c += 'a' - 'A';
            } else {
                if (QChar::isHighSurrogate(c) && i + 1 < length && units[i + 1].isLowSurrogate())
                    c = QChar::surrogateToUcs4(char16_t(c), units[++i].unicode());
                c = QChar::toCaseFolded(c);
            }
            if (QChar::requiresSurrogates(c)) {
                put(QChar::highSurrogate(c));
                put(QChar::lowSurrogate(c));
            } else {
                put(char16_t(c));
            }
        }
        return end;
    }

    // The length of the beginning that all names but the empty ones share.
    void findCommonStart()
    {
        const size_t count = m_starts.size() - 1;
        std::optional<std::string_view> common;
        for (size_t s = 0; s < count && common != std::string_view(); ++s) {
            const std::string_view other = name(int(s));
            if (other.empty())
                continue;
            if (!common) {
                common = other;
                continue;
            }
            if (other.starts_with(*common))
                continue;
            const auto [end, unused] =
                std::mismatch(common->begin(), common->end(), other.begin(), other.end());
            common = common->substr(0, size_t(end - common->begin()));
        }
        m_commonStart = common ? common->size() : 0;
    }

    std::unique_ptr<char[]> m_bytes;
    std::vector<size_t> m_starts; // name s is m_bytes[m_starts[s], m_starts[s + 1])
    size_t m_commonStart = 0;
};

// Sorts the numbers a byte at a time, the lowest byte first, in time linear
// in their count; a byte that all numbers share costs one count and no move.
void sortNumbers(std::vector<quint64>& numbers)
{
    std::vector<quint64> sorted(numbers.size());
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<size_t, 256> starts{};
        for (const quint64 number : numbers)
            ++starts[(number >> shift) & 0xff];
        if (std::find(starts.begin(), starts.end(), numbers.size()) != starts.end())
            continue;
        size_t start = 0;
        for (size_t& count : starts)
            start += std::exchange(count, start);
        for (const quint64 number : numbers)
            sorted[starts[(number >> shift) & 0xff]++] = number;
        numbers.swap(sorted);
    }
}

// The C locale's order of the named students. Each is sorted as one number:
// the first bytes of its folded name from where the names begin to differ,
// then its position reversed, so that of two equal names the later student
// comes first. Students whose numbers share those bytes are then put in
// order by their whole names.
std::vector<int> foldedOrder(const std::vector<QString>& names)
{
    const FoldedNames folded(names);
    const int positionBits = std::max(1, int(std::bit_width(names.size())));
    const quint64 positionMask = (quint64(1) << positionBits) - 1;
    std::vector<quint64> keys;
    keys.reserve(names.size());
    for (size_t s = 0; s < names.size(); ++s) {
        if (!names[s].isEmpty())
            keys.push_back((folded.prefix(int(s)) & ~positionMask) | (positionMask - s));
    }
    sortNumbers(keys);

    std::vector<int> order(keys.size());
    for (size_t p = 0; p < keys.size(); ++p)
        order[p] = int(positionMask - (keys[p] & positionMask));
    for (size_t first = 0; first < keys.size();) {
        size_t last = first + 1;
        while (last < keys.size() && (keys[last] >> positionBits) == (keys[first] >> positionBits))
            ++last;
        if (last - first > 1) {
            std::sort(order.begin() + qsizetype(first), order.begin() + qsizetype(last),
                      [&](int a, int b) {
                          const int byName = folded.compare(a, b);
                          return byName != 0 ? byName < 0 : a > b;
                      });
        }
        first = last;
    }
    return order;
}

// The order of the named students in the collation of a language.
std::vector<int> collatedOrder(const std::vector<QString>& names, const QCollator& collator)
{
    std::vector<QCollatorSortKey> keys;
    std::vector<int> order;
    keys.reserve(names.size());
    order.reserve(names.size());
    for (size_t s = 0; s < names.size(); ++s) {
        keys.push_back(collator.sortKey(names[s]));
        if (!names[s].isEmpty())
            order.push_back(int(s));
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int byKey = keys[size_t(a)].compare(keys[size_t(b)]);
        return byKey != 0 ? byKey < 0 : a > b;
    });
    return order;
}

} // namespace

std::vector<int> orderByName(const std::vector<QString>& names, const QCollator& collator)
{
    std::vector<int> order = collator.locale().language() == QLocale::C
                                 ? foldedOrder(names)
                                 : collatedOrder(names, collator);
    // Students without a name go last, the later ones first, as equal names.
    for (size_t s = names.size(); s-- > 0;) {
        if (names[s].isEmpty())
            order.push_back(int(s));
    }
    return order;
}
