// The REST client's conversions: a JSON answer into an in-memory table and a dataset's record into JSON.

#include "../registers/dm_fixture.h"
#include "comm/comm_exceptions.h"
#include "comm/rest_cliente.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "test_db.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using talvex::report::MemoryTable;

// Text that is neither an array nor an object yields an empty object here, because
// QJsonDocument::object() returns one in that case. Scalar answers therefore have to be built as
// QJsonValue directly.
QJsonValue json(const char* texto) {
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(texto));
    return d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
}

TEST(RestDataSet, AnAnswerBecomesRecordsOfTextFields) {
    MemoryTable t;
    // A field and a record from before the call, to show that the answer replaces the table's
    // structure instead of adding to it.
    t.AddField(QStringLiteral("ANTIGO"), QMetaType::Int);
    t.AppendRecord({1});
    TClientConnection::JsonToDataSet(
        t, json(R"([{"nome": "Ana", "idade": 41, "ativo": true, "filhos": ["Bia"], "obs": null},
                    {"nome": "Caio", "endereco": {"uf": "SP"}, "saldo": 12.5}])"));
    // The fields are the union of the keys of both records, in alphabetical order, and ANTIGO is
    // gone.
    EXPECT_EQ(t.FieldNames(),
              (QStringList{QStringLiteral("ativo"), QStringLiteral("endereco"), QStringLiteral("filhos"),
                           QStringLiteral("idade"), QStringLiteral("nome"), QStringLiteral("obs"),
                           QStringLiteral("saldo")}));
    // The column type does not follow the JSON type: numbers, booleans and nested values all land
    // in text fields of one size.
    for (const QString& f : t.FieldNames()) {
        EXPECT_EQ(t.FieldInfo(f).type, QMetaType::QString) << f.toStdString();
        EXPECT_EQ(t.FieldInfo(f).size, 30000) << f.toStdString();
    }
    ASSERT_EQ(t.RecordCount(), 2);
    t.First();
    EXPECT_EQ(t.FieldValue(QStringLiteral("idade")), QVariant(QStringLiteral("41")));
    EXPECT_EQ(t.FieldValue(QStringLiteral("ativo")), QVariant(QStringLiteral("true")));
    // A nested array or object is kept as its compact JSON text.
    EXPECT_EQ(t.FieldValue(QStringLiteral("filhos")), QVariant(QStringLiteral(R"(["Bia"])")));
    EXPECT_TRUE(t.FieldByName(QStringLiteral("obs")).IsNull());
    EXPECT_TRUE(t.FieldByName(QStringLiteral("saldo")).IsNull()); // a key of the other record only
    t.Next();
    EXPECT_EQ(t.FieldValue(QStringLiteral("endereco")), QVariant(QStringLiteral(R"({"uf":"SP"})")));
    EXPECT_EQ(t.FieldValue(QStringLiteral("saldo")), QVariant(QStringLiteral("12.5")));

    // One object is one record; the record goes back to JSON as the texts it holds.
    TClientConnection::JsonToDataSet(t, json(R"({"id_grupo": 31, "descricao": "Lanches"})"));
    ASSERT_EQ(t.RecordCount(), 1);
    // The number 31 comes back as the string "31", since the table held only text.
    EXPECT_EQ(TClientConnection::DataSetToJson(t),
              (QJsonObject{{QStringLiteral("descricao"), QStringLiteral("Lanches")},
                           {QStringLiteral("id_grupo"), QStringLiteral("31")}}));
    // Nothing in the answer: no fields, no records.
    TClientConnection::JsonToDataSet(t, QJsonValue(QJsonValue::Null));
    // The two fields of the previous answer are dropped too, not just its record.
    EXPECT_EQ(t.FieldCount(), 0);
    EXPECT_TRUE(TClientConnection::DataSetToJson(t).isEmpty());
}

TEST(RestDataSet, AnAnswerThatIsNotObjectsIsRefusedSayingSo) {
    // A string, a number, and an array whose first element is a valid object but whose second is
    // 3: one wrong element refuses the whole answer.
    for (const QJsonValue& v : {QJsonValue(QStringLiteral("Verifique o endpoint")), QJsonValue(7),
                                QJsonValue(QJsonArray{QJsonObject{}, 3})}) {
        MemoryTable t;
        EXPECT_THROW(TClientConnection::JsonToDataSet(t, v), talvex::comm::EComunicacao);
    }
}

// Unlike the text table above, a query's fields have real types, and those decide the JSON type of
// each value.
TEST(RestDataSet, ARecordOfTheDatabaseKeepsItsTypesInJson) {
    talvex::test::TestDatabase db(QStringLiteral("rest_dataset"));
    ASSERT_TRUE(db.isValid());
    talvex::test::ModuloNoBanco modulo(db);
    TDBConnection& c = modulo.trabalho();
    TDBQuery q(&c);
    q.SQL.SetText(QStringLiteral(
        R"(select 7 as "CODPROD", 'X-Burger "duplo"'::varchar as "DESCRICAO", 21.5::float8 as "VALORF", )"
        R"(true as "EXIBIR", null::integer as "ID_APP", date '2024-03-14' as "DATA", )"
        R"(timestamp '2024-03-14 10:30:00' as "ALTERADO")"));
    EXPECT_TRUE(TClientConnection::DataSetToJson(q).isEmpty()); // not open yet
    q.Open();
    const QJsonObject o = TClientConnection::DataSetToJson(q);
    EXPECT_EQ(o.value(QStringLiteral("CODPROD")), QJsonValue(7));
    EXPECT_EQ(o.value(QStringLiteral("DESCRICAO")), QJsonValue(QStringLiteral("X-Burger \"duplo\"")));
    EXPECT_EQ(o.value(QStringLiteral("VALORF")), QJsonValue(21.5));
    EXPECT_EQ(o.value(QStringLiteral("EXIBIR")), QJsonValue(true));
    // A missing key would read as Undefined, for which isNull() is false, so this also proves that
    // the null column is written out.
    EXPECT_TRUE(o.value(QStringLiteral("ID_APP")).isNull());
    EXPECT_EQ(o.value(QStringLiteral("DATA")), QJsonValue(QStringLiteral("2024-03-14")));
    // Only the start is compared, leaving whatever follows the seconds open.
    EXPECT_TRUE(
        o.value(QStringLiteral("ALTERADO")).toString().startsWith(QStringLiteral("2024-03-14T10:30:00")))
        << o.value(QStringLiteral("ALTERADO")).toString().toStdString();
    EXPECT_EQ(o.size(), 7);
    c.Rollback();
}

} // namespace
