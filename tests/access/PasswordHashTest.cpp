/*
 * Checks how a password is hashed, how an entry is compared with a stored text, and how the cost
 * named in a stored hash is read and limited. The functions are called directly, with no window or
 * password file between. Hashes are made at the minimum cost to keep the tests quick, and
 * hashCosting makes them name another cost where a test needs one.
 */
#include "PasswordHash.h"

#include "PasswordFileFixture.h"

#include <gtest/gtest.h>

namespace {

const PasswordHashLimits fast = PasswordHashLimits::minimum();

} // namespace

TEST(PasswordHash, HashedFormIsSaltedArgon2idThatOnlyTheRightEntryMatches)
{
    const QString hashed = hashPassword(QStringLiteral("Secret"), fast);
    EXPECT_TRUE(hashed.startsWith(QStringLiteral("$argon2id$v=19$"))) << hashed.toStdString();
    EXPECT_FALSE(hashed.contains(QStringLiteral("Secret")));
    EXPECT_TRUE(isHashedPassword(hashed));
    // Each hash draws its own salt, so hashing one password twice must give two different texts.
    EXPECT_NE(hashed, hashPassword(QStringLiteral("Secret"), fast)) << "no salt";

    EXPECT_TRUE(passwordMatches(QStringLiteral("Secret"), hashed));
    EXPECT_FALSE(passwordMatches(QStringLiteral("secret"), hashed)) << "case counts";
    EXPECT_FALSE(passwordMatches(QStringLiteral("Secret "), hashed));
    EXPECT_FALSE(passwordMatches(QString(), hashed));
    // This would match if a stored hash were ever compared as plain text.
    EXPECT_FALSE(passwordMatches(hashed, hashed)) << "the stored hash is no password";
}

TEST(PasswordHash, NonAsciiPasswordsHashAndMatch)
{
    // The euro sign is not in Latin-1, so a conversion through Latin-1 would lose it.
    const QString password = QStringLiteral(u"Gr\u00fc\u00dfe\u20ac");
    EXPECT_TRUE(passwordMatches(password, hashPassword(password, fast)));
}

TEST(PasswordHash, PlainStoredPasswordIsComparedExactly)
{
    const QString stored = QStringLiteral("Apple");
    EXPECT_FALSE(isHashedPassword(stored));
    EXPECT_TRUE(passwordMatches(QStringLiteral("Apple"), stored));
    EXPECT_FALSE(passwordMatches(QStringLiteral("apple"), stored));
    EXPECT_FALSE(passwordMatches(QStringLiteral("Apple2"), stored));
    // The two texts are equal, yet an empty stored password must not count as matched.
    EXPECT_FALSE(passwordMatches(QString(), QString())) << "no password matches nothing";
}

// The cost a stored hash names, read as the hash library reads it; numbers
// too large to hold read as the largest.
TEST(PasswordHash, ReadsTheCostAStoredHashNames)
{
    // The ceilings are 262144 KiB and 10 passes, and both are still in range: 262145 or 11 is too
    // much. A cost that is too high is still returned, while a text whose cost cannot be read,
    // such as one with t before m, gives none and does not count as out of range.
    const struct
    {
        const char* stored;
        std::optional<PasswordHashCost> cost;
        bool outOfRange;
    } cases[] = {
        {"$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA", PasswordHashCost{65536, 2}, false},
        {"$argon2id$v=19$m=262144,t=10,p=1$c2FsdA$aGFzaA", PasswordHashCost{262144, 10}, false},
        {"$argon2id$v=19$m=262145,t=1,p=1$c2FsdA$aGFzaA", PasswordHashCost{262145, 1}, true},
        {"$argon2id$v=19$m=8,t=11,p=1$c2FsdA$aGFzaA", PasswordHashCost{8, 11}, true},
        {"$argon2id$v=19$m=16777216,t=1,p=1$c2FsdA$aGFzaA", PasswordHashCost{16777216, 1}, true},
        {"$argon2id$v=19$m=8,t=99999999999999999999999,p=1$c2FsdA$aGFzaA",
         PasswordHashCost{8, ~0ULL}, true},
        {"$argon2id$v=19$t=2,m=8,p=1$c2FsdA$aGFzaA", std::nullopt, false},
        {"$argon2id$v=19$m=,t=2,p=1$c2FsdA$aGFzaA", std::nullopt, false},
        {"$argon2id$", std::nullopt, false},
        {"m=99999999,t=99", std::nullopt, false}, // a plain password
    };
    for (const auto& c : cases) {
        const QString stored = QString::fromLatin1(c.stored);
        const std::optional<PasswordHashCost> cost = storedHashCost(stored);
        // ASSERT_EQ leaves the test on a difference, so below this line both costs exist or
        // neither does.
        ASSERT_EQ(cost.has_value(), c.cost.has_value()) << c.stored;
        if (cost) {
            EXPECT_EQ(cost->memoryKiB, c.cost->memoryKiB) << c.stored;
            EXPECT_EQ(cost->passes, c.cost->passes) << c.stored;
        }
        EXPECT_EQ(isCostOutOfRange(stored), c.outOfRange) << c.stored;
    }
}

// A hash asking more than the ceilings matches no entry, the right one
// included, and is never computed: at 2^32 - 1 passes the check would take
// hours, at 16 GiB it would take the machine's memory.
TEST(PasswordHash, AHashOfTooHighACostIsNeverComputed)
{
    for (const char* forged : {"m=8,t=4294967295", "m=16777216,t=1"}) {
        const QString stored = hashCosting(QStringLiteral("Secret"), forged);
        EXPECT_TRUE(isCostOutOfRange(stored)) << stored.toStdString();
        EXPECT_FALSE(passwordMatches(QStringLiteral("Secret"), stored)) << forged;
    }
    // Naming the cost the hash was really made at leaves it valid, which shows that the refusals
    // above come from the cost and not from the way hashCosting edits the text.
    EXPECT_TRUE(passwordMatches(QStringLiteral("Secret"), hashCosting("Secret", "m=8,t=1")));
}
