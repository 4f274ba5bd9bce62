/*
 * Turns field descriptions and values into elements through the document's writer, and gathers
 * them under one group element at a time. A GrupoWriter enters a level of the writer when it is
 * built and leaves it when it is destroyed, so nested groups must end in reverse order of their
 * start. Children are appended in call order, which becomes the order in the document. The element
 * is held as a bare libxml2 node until a wrapper is asked for, and it leaves the group through
 * fechar or by being attached to another group; nothing may be added after that.
 */
#include "fiscal/dfe/campo_layout.h"

#include "fiscal/dfe/campos_chave.h"
#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/xml_writer.h"
#include "platform/base/convert_error.h"
#include "platform/base/currency.h"

#include <QRegularExpression>
#include <cmath>
#include <libxml/tree.h>

namespace talvex::dfe {

// Skips the first two characters of each row's tag and compares the rest, case included, so "NFe"
// finds a tag such as "chNFe". The reference is to the table's own row.
const Campo& campoChave(QStringView familia) {
    for (const Campo* c : campos::chave::todos)
        if (familia == QLatin1String(c->tag + 2))
            return *c;
    throw ERUVeDFeException(QStringLiteral("Família de documento sem chave de acesso: %1").arg(familia));
}

QString conteudoInvalido() {
    return QStringLiteral("Conteúdo inválido");
}

// Rounds instead of truncating, because a product such as 4.35 * 100 falls just under 435 in a
// double and would be cut to 434.
int versaoLayout(double versao) {
    return int(std::lround(versao * 100));
}

// Takes one or two digits, then optionally a dot or comma and one or two more, with spaces around.
// The text is read digit by digit, without passing through a double.
int versaoLayout(const QString& versao) {
    static const QRegularExpression forma(QStringLiteral("^\\s*(\\d{1,2})(?:[.,](\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch m = forma.match(versao);
    if (!m.hasMatch())
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(versao));
    // A short fraction is filled on the right: "3.1" gives 3 * 100 + 10 = 310, where reading the 1
    // as it stands would give 301. "4" has no fraction and gives 400.
    QString casas = m.captured(2);
    while (casas.size() < 2)
        casas.append(QLatin1Char('0'));
    return m.captured(1).toInt() * 100 + casas.toInt();
}

// Inverse of the text overload; the fraction is padded on the left, so 405 gives "4.05" and not
// "4.5".
QString versaoLayoutTexto(int versao) {
    return QStringLiteral("%1.%2").arg(versao / 100).arg(versao % 100, 2, 10, QLatin1Char('0'));
}

std::unique_ptr<TRUVeXmlNode> escreverCampo(TRUVeXmlWriter& w, const Campo& c, const QVariant& valor,
                                            int ocorrencias) {
    return w.AddNode(c, ocorrencias, valor);
}

std::unique_ptr<TRUVeXmlNode> escreverCampo(TRUVeXmlWriter& w, const Campo& c, const QVariant& valor) {
    return escreverCampo(w, c, valor, c.ocorrenciasMin);
}

std::unique_ptr<TRUVeXmlNode> escreverCampo(TRUVeXmlWriter& w, const QString& prefixoId, const Campo& c,
                                            const QVariant& valor) {
    return w.AddNode(c, c.ocorrenciasMin, valor, prefixoId);
}

void alertaCampo(TRUVeXmlWriter& w, const Campo& c, const QString& mensagem) {
    w.wAlerta(c.idTexto(), c.tagTexto(), c.descricaoTexto(), mensagem);
}

void alertaCampo(TRUVeXmlWriter& w, const QString& prefixoId, const Campo& c, const QString& mensagem) {
    w.wAlerta(prefixoId + c.idTexto(), c.tagTexto(), c.descricaoTexto(), mensagem);
}

QVariant valorDeCampo(const Currency& v) {
    return v.toDouble();
}

// The element is created before the level is entered, and it hangs from no parent until the group
// is closed or attached.
GrupoWriter::GrupoWriter(TRUVeXmlWriter& writer, const QString& tag)
    : FWriter(writer), FXml(writer.ElementoXml(tag)) {
    FWriter.EntrarNivel(tag);
}

// Leaves the level whether or not the group was closed. After fechar or soltar there is no node
// left to free here, and a node that has a wrapper is left to that wrapper.
GrupoWriter::~GrupoWriter() {
    FWriter.SairNivel();
    // A group left before it was closed (a field raised) takes its element with it.
    if (FXml && !FNo)
        xmlFreeNode(FXml);
}

// FXml stays set beside the wrapper. Once the element has left the group both are null, and so is
// the result.
TRUVeXmlNode* GrupoWriter::no() const {
    if (!FNo && FXml)
        FNo = std::make_unique<TRUVeXmlNode>(&FWriter.Document(), FXml);
    return FNo.get();
}

// A null node is a field that came out as not written, and is skipped. Once a wrapper exists,
// children go in through it.
void GrupoWriter::anexarXml(_xmlNode* no) {
    if (!no)
        return;
    if (FNo)
        FNo->AnexarXml(no);
    else
        xmlAddChild(FXml, no);
}

// Hands the bare node to the caller, who now owns it. Both members are cleared so that the
// destructor does not free it as well.
_xmlNode* GrupoWriter::soltar() {
    _xmlNode* n = FNo ? FNo->soltar() : FXml;
    FNo.reset();
    FXml = nullptr;
    return n;
}

void GrupoWriter::campo(const Campo& c, const QVariant& valor) {
    campo(c, valor, c.ocorrenciasMin);
}

void GrupoWriter::campo(const Campo& c, const Currency& valor) {
    campo(c, QVariant(valor.toDouble()), c.ocorrenciasMin);
}

void GrupoWriter::campo(const Campo& c, const Currency& valor, int ocorrencias) {
    campo(c, QVariant(valor.toDouble()), ocorrencias);
}

void GrupoWriter::campo(const Campo& c, const DecimalExato& valor) {
    campo(c, QVariant::fromValue(valor), c.ocorrenciasMin);
}

void GrupoWriter::campo(const Campo& c, const DecimalExato& valor, int ocorrencias) {
    campo(c, QVariant::fromValue(valor), ocorrencias);
}

// The other overloads without an id prefix end here, after turning their value into a QVariant.
void GrupoWriter::campo(const Campo& c, const QVariant& valor, int ocorrencias) {
    // The field's element goes in without a wrapper of its own.
    anexarXml(FWriter.NoDeCampo(c, ocorrencias, valor));
}

void GrupoWriter::campo(const QString& prefixoId, const Campo& c, const QVariant& valor) {
    anexarXml(FWriter.NoDeCampo(c, c.ocorrenciasMin, valor, prefixoId));
}

void GrupoWriter::alerta(const Campo& c, const QString& mensagem) {
    alertaCampo(FWriter, c, mensagem);
}

void GrupoWriter::invalido(const Campo& c) {
    alerta(c, conteudoInvalido());
}

// The field is written before the check, so an invalid value stays in the group and the alert
// comes in addition to it.
void GrupoWriter::uf(const Campo& c, const QString& UF) {
    campo(c, UF);
    if (!RUVeDFeUtil::ValidarUF(UF))
        invalido(c);
}

void GrupoWriter::municipio(const Campo& c, int cMun) {
    campo(c, cMun);
    if (!RUVeDFeUtil::ValidarMunicipio(cMun))
        invalido(c);
}

// A null child is skipped. A node of another document, or one that is not an element, goes through
// AppendChild, which makes this group create its own wrapper.
void GrupoWriter::anexar(std::unique_ptr<TRUVeXmlNode> filho) {
    if (!filho)
        return;
    // A group of this document goes in without its wrapper: the writers hand a closed group over and never
    // touch it again, and a document of thousands of groups would otherwise keep (and later tear down) a
    // wrapper for each.
    if (filho->Document() == &FWriter.Document() && filho->xmlNode() &&
        filho->NodeType() == TRUVeXmlNodeType::ntElement)
        anexarXml(filho->soltar());
    else
        no()->AppendChild(std::move(filho));
}

void GrupoWriter::anexar(std::vector<std::unique_ptr<TRUVeXmlNode>> filhos) {
    for (auto& f : filhos)
        anexar(std::move(f));
}

// Groups of one writer share its document, so the bare node can move across. With another writer
// the child is closed into a wrapper and the overload above decides. Either way the child is left
// without an element, but keeps its level until it is destroyed.
void GrupoWriter::anexar(GrupoWriter& filho) {
    if (&filho.FWriter != &FWriter) {
        anexar(filho.fechar());
        return;
    }
    anexarXml(filho.soltar());
}

// Forces the wrapper into existence, then clears FXml so the destructor has nothing to free. A
// second call returns null.
std::unique_ptr<TRUVeXmlNode> GrupoWriter::fechar() {
    no();
    FXml = nullptr;
    return std::move(FNo);
}

bool escreverRespTec(GrupoWriter& g, const CamposRespTec& c, const QString& cnpj, const QString& contato,
                     const QString& email, const QString& fone, int idCSRT, const QString& csrt,
                     const QString& chave) {
    g.anexar(g.writer().AddNodeCNPJ(c.CNPJ, cnpj));
    g.campo(c.xContato, contato);
    g.campo(c.email, email);
    g.campo(c.fone, fone);
    // Id and code go together: with either one missing, neither the id nor the hash is written.
    if (idCSRT == 0 || csrt.isEmpty())
        return false;
    g.campo(c.idCSRT, idCSRT);
    g.campo(c.hashCSRT, RUVeDFeUtil::CalcularHashCSRT(csrt, chave));
    return true;
}

} // namespace talvex::dfe
