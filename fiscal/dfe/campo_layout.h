#pragma once

// A field of a document layout described as data, and the writer of a group over those descriptions. Each
// family keeps one table per group; the writer and the reader of the group both take the field from there, so
// tag, type and sizes are stated once. Which group, which version and which rule forces a field stay code.

#include "fiscal/dfe/conversao.h"
#include "platform/base/decimal.h"
#include "platform/xml/campo.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <concepts>
#include <memory>
#include <vector>

class Currency;
class TRUVeXmlNode;
class TRUVeXmlWriter;
struct _xmlNode;

namespace talvex::dfe {

// A group of a layout as data: its element name and its field descriptions, for code that walks every field.
struct GrupoDescrito {
    const char* nome;
    const Campo* const* campos;
    int quantidade;
};

// The access key row of a family word ("NFe", "CTe", "MDFe", "BPe"; the rows of campos_chave.h), for the
// frame's readers that serve every family; raises ERUVeDFeException for a word of no family.
const Campo& campoChave(QStringView familia);

// The alert text of a value that fails its check.
QString conteudoInvalido();

// Layout versions are compared as integers: "4.00" is 400, "3.10" is 310.
int versaoLayout(double versao);
int versaoLayout(const QString& versao); // raises on text that is not a version
QString versaoLayoutTexto(int versao);

// One field element, not attached (null when nothing is to be written): the writer's AddNode over the
// description.
std::unique_ptr<TRUVeXmlNode> escreverCampo(TRUVeXmlWriter& w, const Campo& c, const QVariant& valor);
std::unique_ptr<TRUVeXmlNode> escreverCampo(TRUVeXmlWriter& w, const Campo& c, const QVariant& valor,
                                            int ocorrencias);
// Money goes to the writer as the double the formatter takes.
QVariant valorDeCampo(const Currency& v);
inline QVariant valorDeCampo(const QVariant& v) {
    return v;
}
inline QVariant valorDeCampo(const QString& v) {
    return v;
}
inline QVariant valorDeCampo(double v) {
    return v;
}
inline QVariant valorDeCampo(int v) {
    return v;
}
inline QVariant valorDeCampo(qint64 v) {
    return v;
}
inline QVariant valorDeCampo(const DecimalExato& v) {
    return QVariant::fromValue(v);
}
// A value as QVariant holds it, a decimal with every digit (for callers that take any kind of value).
template <class V> QVariant comoVariante(const V& v) {
    if constexpr (std::same_as<V, DecimalExato>)
        return QVariant::fromValue(v);
    else
        return QVariant(v);
}
// A decimal with every digit it holds (an overload of DecimalExato itself would make a double ambiguous).
template <class V>
requires std::same_as<V, DecimalExato> std::unique_ptr<TRUVeXmlNode>
escreverCampo(TRUVeXmlWriter& w, const Campo& c, const V& valor, int ocorrencias) {
    return escreverCampo(w, c, QVariant::fromValue(valor), ocorrencias);
}
template <class V>
std::unique_ptr<TRUVeXmlNode> escreverValor(TRUVeXmlWriter& w, const Campo& c, const V& valor,
                                            int ocorrencias) {
    return escreverCampo(w, c, valorDeCampo(valor), ocorrencias);
}

// A group used in two places (pick-up and delivery) keeps the tail of its ids; each place puts its own letter
// before it.
std::unique_ptr<TRUVeXmlNode> escreverCampo(TRUVeXmlWriter& w, const QString& prefixoId, const Campo& c,
                                            const QVariant& valor);
void alertaCampo(TRUVeXmlWriter& w, const Campo& c, const QString& mensagem);
void alertaCampo(TRUVeXmlWriter& w, const QString& prefixoId, const Campo& c, const QString& mensagem);

// Builds one group element; fields that come out empty under their occurrence rule are left out, and field
// problems become alerts of the writer.
class GrupoWriter {
public:
    GrupoWriter(TRUVeXmlWriter& writer, const QString& tag);
    ~GrupoWriter();
    GrupoWriter(const GrupoWriter&) = delete;
    GrupoWriter& operator=(const GrupoWriter&) = delete;

    // The group's element; its wrapper is made when first asked for.
    TRUVeXmlNode* no() const;
    TRUVeXmlWriter& writer() const { return FWriter; }

    void campo(const Campo& c, const QVariant& valor);
    void campo(const Campo& c, const Currency& valor);
    void campo(const Campo& c, const QString& valor) { campo(c, QVariant(valor)); }
    void campo(const Campo& c, int valor) { campo(c, QVariant(valor)); }
    void campo(const Campo& c, qint64 valor) { campo(c, QVariant(valor)); }
    void campo(const Campo& c, double valor) { campo(c, QVariant(valor)); }
    // Every digit the element allows, never through a double.
    void campo(const Campo& c, const DecimalExato& valor);
    void campo(const Campo& c, const DecimalExato& valor, int ocorrencias);
    void campo(const Campo& c, const char* valor) = delete;
    // The occurrence rule comes from a condition of the caller (-1 leaves the field out).
    void campo(const Campo& c, const QVariant& valor, int ocorrencias);
    void campo(const Campo& c, const Currency& valor, int ocorrencias);
    void campo(const Campo& c, const QString& valor, int ocorrencias) {
        campo(c, QVariant(valor), ocorrencias);
    }
    void campo(const Campo& c, int valor, int ocorrencias) { campo(c, QVariant(valor), ocorrencias); }
    void campo(const Campo& c, qint64 valor, int ocorrencias) { campo(c, QVariant(valor), ocorrencias); }
    void campo(const Campo& c, double valor, int ocorrencias) { campo(c, QVariant(valor), ocorrencias); }
    // A field of a group used in two places, its id after the place's letter.
    void campo(const QString& prefixoId, const Campo& c, const QVariant& valor);
    void alerta(const Campo& c, const QString& mensagem);
    // "Conteúdo inválido", the alert of a value that fails its check.
    void invalido(const Campo& c);
    // A state's abbreviation or a city's code, alerted as invalid when it is none.
    void uf(const Campo& c, const QString& UF);
    void municipio(const Campo& c, int cMun);
    void anexar(std::unique_ptr<TRUVeXmlNode> filho);
    void anexar(std::vector<std::unique_ptr<TRUVeXmlNode>> filhos);
    // A group of the same writer, closed into this one without a wrapper of its own.
    void anexar(GrupoWriter& filho);
    std::unique_ptr<TRUVeXmlNode> fechar();

private:
    void anexarXml(_xmlNode* no);
    _xmlNode* soltar();

    TRUVeXmlWriter& FWriter;
    // The element while no wrapper holds it: a group of thousands of groups keeps (and tears down) none.
    _xmlNode* FXml;
    mutable std::unique_ptr<TRUVeXmlNode> FNo;
};

// The fields of the technician responsible for the issuing system (infRespTec) in the family's table.
struct CamposRespTec {
    const Campo &CNPJ, &xContato, &email, &fone, &idCSRT, &hashCSRT;
};
// The technician's CNPJ and contacts into `g`; with a code given (its id not 0, the code not empty) also its
// id and the hash of the code with the document's key (never the code itself), and true.
bool escreverRespTec(GrupoWriter& g, const CamposRespTec& c, const QString& cnpj, const QString& contato,
                     const QString& email, const QString& fone, int idCSRT, const QString& csrt,
                     const QString& chave);

} // namespace talvex::dfe
