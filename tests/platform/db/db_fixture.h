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

    static std::unique_ptr<TDBConnection> connect() {
        auto c = std::make_unique<TDBConnection>();
        const auto& s = database()->server();
        c->HostName = s.host;
        c->Port = s.port;
        c->User = s.user;
        c->Password = s.password;
        c->Database = database()->name();
        c->Connect();
        return c;
    }
};
