// The value forms of the NF-e JSON form and the reading helpers its key tables share.

#include "fiscal/nfe/nfe_json_campos.h"

#include "fiscal/dfe/entrada_texto.h"
#include "platform/xml/xml_util.h"

#include <QJsonValue>

namespace talvex::nfe::json {

// Each thread has its own instance, handed out by reference so that NoDocumento can overwrite it
// and later put the previous value back.
Documento& documentoAtual() {
    thread_local Documento d;
    return d;
}

const TRUVeJSONObject& objetoVazio() {
    static const TRUVeJSONObject o;
    return o;
}

// The final full stop is cut so the suffix can close the sentence: "X." for key "qrCode" of
// "infNFeSupl" becomes "X (chave "qrCode" do grupo "infNFeSupl").".
void recusar(const ERUVeException& e, bool tipo, const QString& chave, const QString& grupo) {
    QString m = e.Message();
    if (m.endsWith(QLatin1Char('.')))
        m.chop(1);
    m += QStringLiteral(" (chave \"%1\" do grupo \"%2\").").arg(chave, grupo);
    if (tipo)
        throw EJSONTypeError(m);
    throw EConvertError(m);
}

// A missing key yields one shared static value, so callers can convert the result without a
// pointer test.
const TRUVeJSONValue& membro(const TRUVeJSONObject& j, const QString& nome) {
    static const TRUVeJSONValue nulo;
    const TRUVeJSONValue* v = j.Find(nome);
    return v ? *v : nulo;
}

namespace {
[[noreturn]] void tipoErrado(const TRUVeJSONValue& v, const char* esperado, const QString& nome,
                             const QString& grupo) {
    // Indexed by the numeric value of Kind, so the order here must follow that enum.
    static const char* nomes[] = {"nulo", "texto", "número inteiro", "número", "lógico", "objeto", "lista"};
    throw EJSONTypeError(
        QStringLiteral("Valor JSON do tipo %1 onde se espera %2 (chave \"%3\" do grupo \"%4\").")
            .arg(QString::fromUtf8(nomes[int(v.kind())]), QString::fromUtf8(esperado), nome, grupo));
}
} // namespace

const TRUVeJSONObject* objetoDe(const TRUVeJSONObject& j, const QString& nome, const QString& grupo) {
    const TRUVeJSONValue* v = j.Find(nome);
    // The null pointer makes lerNFe raise its "não encontrada" error, while objetoPor leaves the
    // sub-object untouched.
    if (!v || v->isNull())
        return nullptr;
    if (v->kind() != TRUVeJSONValue::Kind::Object)
        tipoErrado(*v, "objeto", nome, grupo);
    return v->object();
}

const TRUVeJSONArray* arrayDe(const TRUVeJSONObject& j, const QString& nome, const QString& grupo) {
    const TRUVeJSONValue* v = j.Find(nome);
    // Unlike in objetoDe, a null is not let through here: it fails the kind test below.
    if (!v)
        return nullptr;
    if (v->kind() != TRUVeJSONValue::Kind::Array)
        tipoErrado(*v, "lista", nome, grupo);
    return v->array();
}

TRUVeJSONValue textoJson(const QString& s) {
    return TRUVeJSONValue::string(s);
}

TRUVeJSONValue decimalJson(double v) {
    return TRUVeJSONValue::number(v);
}

TRUVeJSONValue moedaJson(const Currency& v) {
    return TRUVeJSONValue::amount(v);
}

TRUVeJSONValue dataJson(const QDate& d) {
    return TRUVeJSONValue::string(d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString());
}

TRUVeJSONValue dataHoraJson(const QDateTime& d) {
    if (!d.isValid())
        return TRUVeJSONValue::string(QString());
    // The "Z" is appended as plain text, so 14:30 held as local time is written 14:30:00.000Z
    // whatever the offset.
    return TRUVeJSONValue::string(d.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
                                  d.time().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('Z'));
}

QDate dataDeJson(const TRUVeJSONValue& v) {
    return talvex::dfe::jsonData(QJsonValue(v.asString()));
}

QDateTime dataHoraDeJson(const TRUVeJSONValue& v) {
    return talvex::dfe::jsonDataHora(QJsonValue(v.asString()));
}

// Punctuation must go before documento compares lengths: 123.456.789-09 comes down to 11 digits
// and is written under "CPF".
QString documentoDigitos(const QString& s) {
    return talvex::dfe::onlyDigits(s);
}

} // namespace talvex::nfe::json
