#include "PasswordHash.h"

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
    EXPECT_NE(hashed, hashPassword(QStringLiteral("Secret"), fast)) << "no salt";

    EXPECT_TRUE(passwordMatches(QStringLiteral("Secret"), hashed));
    EXPECT_FALSE(passwordMatches(QStringLiteral("secret"), hashed)) << "case counts";
    EXPECT_FALSE(passwordMatches(QStringLiteral("Secret "), hashed));
    EXPECT_FALSE(passwordMatches(QString(), hashed));
    EXPECT_FALSE(passwordMatches(hashed, hashed)) << "the stored hash is no password";
}

TEST(PasswordHash, NonAsciiPasswordsHashAndMatch)
{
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
    EXPECT_FALSE(passwordMatches(QString(), QString())) << "no password matches nothing";
}
