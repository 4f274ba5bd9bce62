// The REST client's conversions between JSON answers and datasets.

#include "comm/comm_exceptions.h"
#include "comm/rest_cliente.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/report/report_data.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTime>

using talvex::comm::EComunicacao;

namespace {

// The text fields of an answer are as long as the REST adapter makes them.
constexpr int kTamanhoTexto = 30000;

// Null and a missing value become an invalid QVariant, which keeps them apart from an empty
// string. The other types become text, because JsonToDataSet declares text fields only; nested
// arrays and objects are kept whole, as compact JSON.
QVariant textoDoValor(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QVariant();
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // The number as JSON writes it (no exponent for whole numbers a double holds exactly).
        const QByteArray j = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        // QJsonDocument takes only an array or an object at its top, hence the one-element array.
        // Cutting its first and last bytes leaves the number: 12.5 is written as "[12.5]" and
        // returned as "12.5".
        return QString::fromUtf8(j.mid(1, j.size() - 2));
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    }
    return QVariant();
}

QJsonValue valorJson(const QVariant& v) {
    // This test comes before the switch on the type because a typed null, such as a null integer,
    // would otherwise be written as 0.
    if (!v.isValid() || v.isNull())
        return QJsonValue(QJsonValue::Null);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toInt();
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return QJsonValue(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return v.toTime().toString(Qt::ISODateWithMs);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QByteArray:
        // Raw bytes have no JSON form of their own, so they go as Base64 text: the bytes 01 02 03
        // become "AQID".
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

} // namespace

void TClientConnection::JsonToDataSet(talvex::report::MemoryTable& ADataSet, const QJsonValue& AJson) {
    QJsonArray registros;
    if (AJson.isObject())
        registros.append(AJson);
    else if (AJson.isArray())
        registros = AJson.toArray();
    else if (!AJson.isNull() && !AJson.isUndefined())
        throw EComunicacao(
            QStringLiteral("A resposta do servidor não é um objeto nem uma lista de objetos."));
    // The fields: every key of every record, by name (a JSON object carries no order of its own).
    QStringList campos;
    // This pass finishes before ClearFields, so an answer refused for its shape leaves the table
    // as it was. A null answer passes with no records and adds neither fields nor rows.
    for (const QJsonValue& r : registros) {
        if (!r.isObject())
            throw EComunicacao(
                QStringLiteral("A resposta do servidor traz na lista um valor que não é objeto: ") +
                textoDoValor(r).toString().left(200));
        // Records may differ in their keys: [{"b":1},{"a":"x"}] gives the fields a and b, and the
        // first record sets no value for a.
        for (const QString& chave : r.toObject().keys())
            if (!campos.contains(chave))
                campos << chave;
    }
    // Sorting makes the field order independent of which record brought a key first.
    campos.sort();
    ADataSet.ClearFields();
    for (const QString& c : campos)
        ADataSet.AddStringField(c, kTamanhoTexto);
    for (const QJsonValue& r : registros) {
        const QJsonObject o = r.toObject();
        ADataSet.Append();
        for (auto it = o.begin(); it != o.end(); ++it)
            ADataSet.FieldByName(it.key()).SetValue(textoDoValor(it.value()));
    }
    // Goes back to the first record, since Append moved along with each row and the MemoryTable
    // form of DataSetToJson reads the current one.
    ADataSet.First();
}

QJsonObject TClientConnection::DataSetToJson(const TDataSet& ADataSet) {
    QJsonObject o;
    // No open row gives an empty object, while a row full of nulls gives every field name with a
    // JSON null.
    if (!ADataSet.Active() || ADataSet.IsEmpty())
        return o;
    for (int i = 0; i < ADataSet.FieldCount(); ++i) {
        const TField& f = ADataSet.Fields(i);
        o.insert(f.FieldName(), valorJson(f.Value()));
    }
    return o;
}

QJsonObject TClientConnection::DataSetToJson(const talvex::report::MemoryTable& ADataSet) {
    QJsonObject o;
    // Past the last record there is no current row to read, so the result is an empty object, as
    // for an empty table.
    if (ADataSet.IsEmpty() || ADataSet.Eof())
        return o;
    for (const QString& nome : ADataSet.FieldNames())
        o.insert(nome, valorJson(ADataSet.FieldValue(nome)));
    return o;
}
