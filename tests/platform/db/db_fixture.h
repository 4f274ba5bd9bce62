#pragma once

#include "platform/db/connection.h"
#include "test_db.h"

#include <gtest/gtest.h>
#include <memory>

// One database per fixture, with the tables the fixture creates; connections log in as the service role.
class DbFixture : public ::testing::Test {
protected:
    static std::unique_ptr<talvex::test::TestDatabase>& database() {
        static std::unique_ptr<talvex::test::TestDatabase> db;
        return db;
    }
    static void createDatabase(const QString& purpose, const QStringList& statements) {
        database() = std::make_unique<talvex::test::TestDatabase>(purpose);
        for (const QString& s : statements)
            database()->exec(s);
    }
    static void dropDatabase() { database().reset(); }

    // A connection to the fixture's database, not yet connected.
    static std::unique_ptr<TDBConnection> connection(TSessionMode mode = TSessionMode::Own) {
        auto c = std::make_unique<TDBConnection>();
        const auto& s = database()->server();
        c->HostName = s.host;
        c->Port = s.port;
        c->User = s.user;
        c->Password = s.password;
        c->Database = database()->name();
        c->SessionMode = mode;
        return c;
    }
    static std::unique_ptr<TDBConnection> connect(TSessionMode mode = TSessionMode::Own) {
        auto c = connection(mode);
        c->Connect();
        return c;
    }
};
