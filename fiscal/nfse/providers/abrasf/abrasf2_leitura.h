#pragma once

// The family's message pieces and the reading of its answers: elements by local name in any namespace,
// their texts and dates.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/xml_writer.h"
#include "fiscal/nfse/campos_abrasf_retorno.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/providers/abrasf/mensagem_envio.h"
#include "platform/xml/xml_document.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <QVariant>
#include <cstring>
#include <libxml/tree.h>
#include <vector>

namespace talvex::nfse::providers::abrasf2 {

using No = const TRUVeXmlNode*;

// The answers' tables, by shape.
namespace msg = talvex::nfse::campos::retorno::mensagens;
namespace recibo = talvex::nfse::campos::retorno::recibo::EnviarLoteRpsResposta;
namespace lote = talvex::nfse::campos::retorno::situacao;
namespace nota = talvex::nfse::campos::retorno::nota;
namespace canc = talvex::nfse::campos::retorno::cancelamento;
namespace subst = talvex::nfse::campos::retorno::substituicao;

// An element of a message with its prefix; the content is XML already.
inline QString el(const QString& prefixo, const QString& nome, const QString& conteudo) {
    return QLatin1Char('<') + prefixo + nome + QLatin1Char('>') + conteudo + QStringLiteral("</") + prefixo +
           nome + QLatin1Char('>');
}

// The first child of that local name in any namespace (as FindAnyNs finds it), its name compared as
// bytes: no text is made for each child looked at.
inline No filho(No n, const char* nome) {
    const xmlNode* p = n ? n->xmlNode() : nullptr;
    if (!p || !nome)
        return nullptr;
    for (const xmlNode* c = p->children; c; c = c->next) {
        const char* nc = reinterpret_cast<const char*>(c->name);
        if (!nc)
            continue;
        if (const char* dois = std::strchr(nc, ':'))
            nc = dois + 1;
        if (std::strcmp(nc, nome) == 0)
            return n->Envoltorio(const_cast<xmlNode*>(c));
    }
    return nullptr;
}

// The first child of those names that is present.
inline No filho(No n, const char* nome, const char* alternativo) {
    No r = filho(n, nome);
    return r ? r : filho(n, alternativo);
}

inline QString texto(No n) {
    return n ? n->Content().trimmed() : QString();
}

inline QString texto(No n, const char* nome) {
    return texto(filho(n, nome));
}

// The same by the answer's rows (found by the row's type).
using talvex::nfse::campos::retorno::CampoRetorno;
using talvex::nfse::campos::retorno::filho;
using talvex::nfse::campos::retorno::inteiro;
using talvex::nfse::campos::retorno::texto;

// A date of the answer in the provider's type: a date-time keeps its offset (one without is the clock of the
// zone given, the city's), a date alone starts its day. Null when absent or empty; a text that is no date
// raises, naming the element.
inline QDateTime data(No n, const char* nome, TRUVeTipoCampo tipo, const QTimeZone& zona = QTimeZone()) {
    const No c = filho(n, nome);
    const bool instante = tipo == TRUVeTipoCampo::tcDatHor || tipo == TRUVeTipoCampo::tcDatHorCFe;
    // The ISO forms straight from the element's bytes; any other text as the general reading takes it.
    QDateTime iso;
    if (instante && c && talvex::nfse::leitura_abrasf::instanteIso(c->xmlNode(), zona, iso))
        return iso;
    const QString t = texto(c);
    if (t.isEmpty())
        return QDateTime();
    if (instante)
        return zona.isValid() ? talvex::dfe::instanteDe(t, QString::fromLatin1(nome), zona)
                              : talvex::dfe::instanteDe(t, QString::fromLatin1(nome));
    const QVariant v = ObterConteudoTag(c, tipo);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

inline QDateTime data(No n, const CampoRetorno& c, TRUVeTipoCampo tipo, const QTimeZone& zona = QTimeZone()) {
    return data(n, c.tag, tipo, zona);
}

// A date that counts as given: valid and after the zero of the model.
inline bool positiva(const QDateTime& d) {
    return d.isValid() && d.date() > QDate(1899, 12, 30);
}

// The first element of that name in the text with its tags, its name matched without regard to case and
// with any namespace prefix.
inline QString elementoNoTexto(const QString& xml, const QString& nome, bool semCaixa) {
    const QRegularExpression::PatternOptions o =
        semCaixa ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption;
    const QRegularExpression abre(QStringLiteral("<([A-Za-z_][\\w.-]*:)?") +
                                      QRegularExpression::escape(nome) + QStringLiteral("(\\s[^>]*)?>"),
                                  o);
    const QRegularExpressionMatch m = abre.match(xml);
    if (!m.hasMatch())
        return QString();
    const QRegularExpression fecha(QStringLiteral("</") + QRegularExpression::escape(m.captured(1)) +
                                       QRegularExpression::escape(nome) + QStringLiteral("\\s*>"),
                                   o);
    const QRegularExpressionMatch f = fecha.match(xml, m.capturedEnd());
    if (!f.hasMatch())
        return QString();
    return xml.mid(m.capturedStart(), f.capturedEnd() - m.capturedStart());
}

// The attributes of the first start tag of that element, trimmed.
inline QString atributosDe(const QString& xml, const QString& nome) {
    const QRegularExpression abre(QStringLiteral("<([A-Za-z_][\\w.-]*:)?") +
                                  QRegularExpression::escape(nome) + QStringLiteral("(\\s[^>]*)?>"));
    const QRegularExpressionMatch m = abre.match(xml);
    return m.hasMatch() ? m.captured(2).trimmed() : QString();
}

// The cancellation code and the cancelled NFS-e's identification of an InfPedidoCancelamento: the document
// from CpfCnpj (its CNPJ, else its CPF) or a Cnpj standing alone. False when there is no identification.
inline bool lerPedidoCancelamento(No inf, TPedidoCancelamento& p) {
    namespace idn = canc::IdentificacaoNfse;
    p.CodigoCancelamento = texto(inf, canc::InfPedidoCancelamento::CodigoCancelamento);
    const No id = filho(inf, idn::nome);
    if (!id)
        return false;
    TIdentificacaoNfse& ident = p.IdentificacaoNfse;
    ident.Numero = texto(id, idn::Numero);
    if (const No cc = filho(id, idn::CpfCnpj)) {
        ident.Cnpj = texto(cc, idn::Cnpj);
        if (ident.Cnpj.isEmpty())
            ident.Cnpj = texto(cc, idn::Cpf);
    } else {
        ident.Cnpj = texto(id, idn::Cnpj);
    }
    ident.InscricaoMunicipal = texto(id, idn::InscricaoMunicipal);
    ident.CodigoMunicipio = texto(id, idn::CodigoMunicipio);
    return true;
}

// The query of an NFS-e by its RPS: the RPS identification, then the provider block.
inline QString MensagemConsultaRps(const TNFSeParamsResponse& P, const QString& numero, const QString& serie,
                                   const QString& tipo, const QString& blocoEmitente) {
    const QString& m = P.Prefixo;
    const QString& t = P.Prefixo2;
    const QString id = abrasf::ElementoTexto(t + QStringLiteral("Numero"), numero) +
                       abrasf::ElementoTexto(t + QStringLiteral("Serie"), serie) +
                       abrasf::ElementoTexto(t + QStringLiteral("Tipo"), tipo);
    return abrasf::MontarEnvio(P,
                               abrasf::ElementoEscrito(m + QStringLiteral("IdentificacaoRps"), id) +
                                   abrasf::ElementoEscrito(m + QStringLiteral("Prestador"), blocoEmitente));
}

// The messages of a list: its children of that name, or, when it has none, the list itself as one.
inline std::vector<No> mensagensDaLista(No lista, const char* item) {
    std::vector<No> r;
    for (const TRUVeXmlNode* m : lista->Childrens().FindAllAnyNs(QString::fromLatin1(item)))
        r.push_back(m);
    if (r.empty())
        r.push_back(lista);
    return r;
}

// A batch the city received has its protocol: an answer with neither it nor a message of the city's is no
// receipt (a bare text of the service's is named), not a success with an empty protocol.
inline void exigirProtocolo(TNFSeWebserviceResponse& R, No raiz) {
    if (!R.Protocolo.isEmpty() || R.Erros().Count() > 0)
        return;
    bool temElemento = false;
    if (raiz)
        for (const auto& c : raiz->Childrens())
            temElemento = temElemento || c->NodeType() == TRUVeXmlNodeType::ntElement;
    const QString texto = raiz && !temElemento ? raiz->Content().trimmed().left(300) : QString();
    TNFSeEventoCollectionItem* e = R.Erros().Add();
    e->Codigo = QStringLiteral("X201");
    e->Descricao = QStringLiteral("A resposta da prefeitura não traz o protocolo do lote nem uma mensagem: "
                                  "não se sabe se o lote foi recebido. Consulte os RPS do lote antes de "
                                  "enviá-lo de novo.");
    if (!texto.isEmpty())
        e->Descricao += QStringLiteral(" A prefeitura respondeu: ") + texto;
}

// The city's own verdict on a cancellation (a Sucesso of its confirmation) says it did not cancel.
inline bool cancelamentoRecusado(const QString& sucesso) {
    const QString s = sucesso.trimmed().toLower();
    return s == QLatin1String("false") || s == QLatin1String("0") || s == QLatin1String("n") ||
           s == QLatin1String("nao") || s == QStringLiteral("não");
}

// A cancellation the city refused without a message of its own is still no success.
inline void recusarCancelamento(TNFSeWebserviceResponse& R, const QString& sucesso) {
    if (R.Erros().Count() > 0)
        return;
    TNFSeEventoCollectionItem* e = R.Erros().Add();
    e->Codigo = QStringLiteral("X204");
    e->Descricao =
        QStringLiteral("A prefeitura não confirmou o cancelamento (Sucesso: %1).").arg(sucesso.trimmed());
}

inline void adicionarMensagem(TNFSeEventoCollection& lista, const QString& codigo, const QString& texto,
                              const QString& correcao) {
    TNFSeEventoCollectionItem* e = lista.Add();
    e->Codigo = codigo;
    e->Descricao = texto;
    e->Correcao = correcao;
}

} // namespace talvex::nfse::providers::abrasf2
