/*
 * Turns notes into JSON invoices inside RPC requests, reads the issued note's document back, and
 * maps the service's codes to Portuguese descriptions. The hooks of TNFSeW_Prescon serve both
 * directions: GerarXml writes a note through them and LerXml reads one. The preparing methods
 * check their inputs first, give the first missing one as an error, and, but for the download,
 * leave the request in ArquivoEnvio through pedidoPrescon. The download has no body: its
 * verification code travels in the URL of a GET. The next number has to be asked for before an
 * emission, which refuses notes without one.
 */
#include "fiscal/nfse/providers/proprio/nfse_provider_prescon.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/proprio/campos_prescon.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QRegularExpression>
#include <QUrl>

namespace talvex::nfse {

namespace {

namespace cpr = campos::prescon;

// Trimming drops the space left over when one part is empty: "Rua" and "das Flores" give "Rua das
// Flores", an empty type gives "das Flores", and two empty parts give "".
QString logradouroPrescon(const TEndereco& e) {
    return (e.TipoLogradouro + QLatin1Char(' ') + e.Endereco).trimmed();
}

// Due in the place of the service: only with retention, and then unless the taker withholds in another city.
QString devidoNoLocalPrescon(const TNFSe& x) {
    if (x.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stNormal)
        return QStringLiteral("0");
    // Once there is retention, "0" needs both conditions at once: the taker is the one who
    // withholds, and the taker's city code differs from the provider's. Any other responsible
    // party gives "1" whatever the cities.
    const bool local = x.Servico.ResponsavelRetencao != TnfseResponsavelRetencao::rtTomador ||
                       x.Tomador.Endereco.CodigoMunicipio == x.Prestador.Endereco.CodigoMunicipio;
    return local ? QStringLiteral("1") : QStringLiteral("0");
}

// The first materials' deduction, when the note deducts materials; every digit of its double.
QString deducaoMaterialPrescon(const TNFSe& x) {
    const TDeducaoCollection& d = x.Servico.Deducao;
    // The note's flag is part of the loop condition, so without it the list is not searched and
    // the result is "0". Seventeen significant digits let the text convert back to the same
    // double, at the price of showing its binary tail: 0.1 comes out as "0.10000000000000001".
    for (int i = 0; x.DeducaoMateriais == TnfseSimNao::snSim && i < d.Count(); ++i)
        if (d[i]->TipoDeducao == TTipoDeducao::tdMateriais)
            return QString::number(double(d[i]->ValorDeduzir), 'g', 17);
    return QStringLiteral("0");
}

// --- the service's texts -----------------------------------------------------------------------------------

bool inteiroPositivoPrescon(const QString& t) {
    // The digits are checked first because the conversion alone would accept a sign. It yields 0
    // for a number beyond 64 bits, so that is refused together with "0" and "000", while "007"
    // passes.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return digitos.match(t).hasMatch() && t.toULongLong() > 0;
}

// The RPC request of the tree as the operation's message (its hook's text AValor gives, when it is asked);
// false, with the error of the first value it needs that is missing.
template <class R>
bool pedidoPrescon(R& r, TRUVeNFSeXProvider& p, const pedido::Pedido& ped,
                   std::function<QString()> AValor = {}) {
    pedido::Ganchos g;
    g.conversao("escapado", [](const pedido::Fonte&, const QString& v) { return EscaparTextoXml(v); });
    // Both names lead to the same callback. A request whose tree asks for either must come with
    // AValor, since calling an empty std::function throws.
    for (const char* nome : {"lote", "cancelamento"})
        g.valor(nome, [AValor](const pedido::Fonte&) { return AValor(); });
    const pedido::Fonte f(r, p);
    // The required values are checked before anything is written, so on failure ArquivoEnvio keeps
    // what it held and the error is in r.
    if (!pedido::exigidos(ped, f, g, r))
        return false;
    r.ArquivoEnvio = pedido::escrever(ped, f, g);
    return true;
}

// UTF-8 in a narrow string: it must be converted with fromUtf8, or its accents break.
const char* const kFalhaLeituraPrescon =
    "A resposta do WebService não pôde ser lida como XML (está incompleta, "
    "malformada ou é uma página HTML).";

} // namespace

// --- the invoice text --------------------------------------------------------------------------------------

const leiaute::Ganchos& TNFSeW_Prescon::Ganchos() {
    // Built once, on the first call, and shared from then on by GerarXml and LerXml. A changed
    // pair or name therefore affects both writing and reading.
    static const leiaute::Ganchos ganchos = [] {
        leiaute::Ganchos g;
        g.tabela<TTipoPessoa>("tipoDoc", cpr::codigos::tipoDoc)
            .par("retido", TnfseSituacaoTributaria::stNormal, "0", TnfseSituacaoTributaria::stRetencao, "1")
            .par("tipoIss", TFrmRec::frmFixoMensal, "M", TFrmRec::frmNormal, "F")
            .par("cancelada", TStatusNFSe::snCancelado, "1", TStatusNFSe::snNormal, "0");
        g.escritoTexto("dataEmissao",
                       [](const Contexto& c) {
                           // An unset date gives an empty text instead of a false day: an invalid
                           // one fails the first test, and a zero date such as 1899-12-30 fails
                           // the test on the year.
                           const QDateTime& d = c.nota.DataEmissao;
                           return d.isValid() && d.date().year() >= 1900
                                      ? d.date().toString(QStringLiteral("yyyy-MM-dd"))
                                      : QString();
                       })
            .escritoTexto("logradouroTomador",
                          [](const Contexto& c) { return logradouroPrescon(c.nota.Tomador.Endereco); })
            .escritoTexto(
                "logradouroServico",
                [](const Contexto& c) { return logradouroPrescon(c.nota.ConstrucaoCivil.Endereco); })
            .escritoTexto("devidoNoLocal", [](const Contexto& c) { return devidoNoLocalPrescon(c.nota); })
            .escritoTexto("deducaoMaterial", [](const Contexto& c) { return deducaoMaterialPrescon(c.nota); })
            .escritoTexto("atividade",
                          [](const Contexto& c) {
                              return TNFSeWClass::AjustarCodigoItemServico(
                                  c.nota.Servico.ItemListaServico,
                                  TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda);
                          })
            .escritoTexto("tipoEnquadramento", [](const Contexto& c) {
                // The order decides when both options are set: Simples Nacional wins and gives
                // "N". "E" needs the MEI option without it, and a note with neither gets an empty
                // text.
                if (c.nota.OptanteSimplesNacional == TnfseSimNao::snSim)
                    return QStringLiteral("N");
                return c.nota.OptanteMEISimei == TnfseSimNao::snSim ? QStringLiteral("E") : QString();
            });
        g.lido("aliquota",
               // "5.00%" is 5, "2,5" is 2.5: the city writes a percentage, never a word.
               [](const Contexto& c, No pai, const Campo& f) {
                   // An empty text, or a lone "%", leaves the rate as it was. A text that is no
                   // number also leaves it and is passed to anotar with the name of its tag.
                   const QString t = la::texto(pai, f).remove(QLatin1Char('%')).trimmed();
                   if (DecimalExato v; !t.isEmpty() && lerDecimalNFSe(t, v))
                       c.nota.Servico.Valores.Aliquota = v;
                   else if (!t.isEmpty())
                       leiaute::anotar(c, f.tagTexto(), QStringLiteral("'%1' não é um número").arg(t));
               })
            .lido("materiais", [](const Contexto& c, No pai, const Campo& f) {
                // A zero or negative amount adds no item, so the note's list does not gain an
                // empty deduction. The type given to the new item is the one
                // deducaoMaterialPrescon searches for.
                const DecimalExato v = leiaute::decimalLido(c, pai, f, 0);
                if (v > 0) {
                    TDeducaoCollectionItem& d = *c.nota.Servico.Deducao.New();
                    d.TipoDeducao = TTipoDeducao::tdMateriais;
                    d.ValorDeduzir = v;
                }
            });
        return g;
    }();
    return ganchos;
}

QStringList TNFSeW_Prescon::Chaves() {
    QStringList r;
    const leiaute::Leiaute& l = cpr::leiautes::nota;
    // Nodes of other levels are skipped, and the order is that of the layout. ObterDescricaoErro
    // picks names from this list by position, so moving a node in the layout changes which field
    // an error names.
    for (int i = 0; i < l.quantidade; ++i)
        if (l.nos[i].nivel == 1)
            r << QString::fromLatin1(l.nos[i].campo->tag);
    return r;
}

bool TNFSeW_Prescon::GerarXml() {
    lt::iniciarEscrita(*this);
    // Cleared first, or generating the same note twice would leave two arrays in the text.
    LinhasTxt().clear();
    TRUVeJSONArray a;
    // The object is created inside the array and filled in place, which gives the "[{...}]" form
    // when the array is turned into text.
    leiaute::escreverJson(*this, cpr::leiautes::nota, *NFSe, TNFSeW_Prescon::Ganchos(), a.AddObject());
    LinhasTxt() << a.ToJSON();
    return true;
}

// --- the NFS-e document ------------------------------------------------------------------------------------

bool TNFSeR_Prescon::LerXml() {
    // The root's name is not examined: whatever it is, the document is taken as an issued note.
    return LerPeloTipo([](No) { return TtpXML::txmlNFSe; },
                       [this](No raiz) {
                           // A document without its header is none: nothing of it is read.
                           if (respostaPropria::caminho(raiz, cpr::Cabecalho::kNomes)) {
                               TNFSe& x = *NFSe;
                               // A document without its retention code withholds nothing.
                               x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
                               // The default for retention stands before this call so that a code
                               // in the document can replace it. The copies and sums below must
                               // stay after it, as they use the values it reads.
                               leiaute::ler(*this, raiz, cpr::leiautes::nfse, x, TNFSeW_Prescon::Ganchos());
                               x.Competencia = x.DataEmissao;
                               x.Prestador.NomeFantasia = x.Prestador.RazaoSocial;
                               x.Tomador.NomeFantasia = x.Tomador.RazaoSocial;
                               x.Servico.xItemListaServico =
                                   BuscarDescricaoServico(x.Servico.ItemListaServico);
                               LerItensDiscriminacao(x.Servico.Discriminacao);
                               TValores& v = x.Servico.Valores;
                               // The five federal amounts; withheld ISS is not among them. PIS
                               // 6.50, COFINS 30, INSS 0, IR 15 and CSLL 10 give 61.50.
                               v.RetencoesFederais =
                                   v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
                               LerCampoLink();
                           }
                           // The callback reports true for a document without its header as well,
                           // so this result does not prove that a note was filled.
                           return true;
                       });
}

// --- the client --------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebservicePrescon::ConsultarNFSePorRps(const QString&, const QString& AMSG) {
    FPMsgOrig = AMSG;
    auto* n = dynamic_cast<TRUVeNFSeX*>(FPDFeOwner);
    // The code comes from the owner's response object, not from the arguments; an owner of another
    // class gives an empty code.
    const QString codigo = n ? n->WebService().ConsultaNFSeporRps().CodigoVerificacao : QString();
    // Encoding keeps characters of the code from being taken as part of the query: "A/1 2" goes as
    // "A%2F1%202". The text added begins with "?", so FPURL must arrive without a query of its
    // own.
    FPURL += QStringLiteral("?codigo=") + QString::fromLatin1(QUrl::toPercentEncoding(codigo)) +
             QStringLiteral("&nome=xml");
    // Has to be set before ProcessarMensagem, which sends the request.
    FPMethod = QStringLiteral("GET");
    return ProcessarMensagem(QString(), AMSG, {}, {});
}

QString TRUVeNFSeXWebservicePrescon::TratarXmlRetornado(const QString& aXML) {
    const QString t = RemoverDeclaracaoXml(TrocarEntidadesDeLetras(aXML)).trimmed();
    // A text without any "<" cannot be XML and is returned as it is, an empty one included,
    // instead of failing in the parser.
    if (!t.contains(QLatin1Char('<')))
        return t;
    // kNomes holds alternatives separated by "|". Finding one as a bare opening tag marks the
    // downloaded note, which has no envelope to remove and goes back whole, unparsed.
    for (const QString& cabecalho : QString::fromLatin1(cpr::Cabecalho::kNomes).split(QLatin1Char('|')))
        if (t.contains(QLatin1Char('<') + cabecalho + QLatin1Char('>')))
            return t;
    TRUVeXmlDocument doc;
    try {
        doc.LoadFromXml(t);
    } catch (const std::exception&) {
        throw ERUVeDFeException(QString::fromUtf8(kFalhaLeituraPrescon));
    }
    // Checked before the body is opened; otherwise the fault element, being the body's first
    // child, would be returned as an ordinary answer.
    VerificarSoapFault(doc);
    TRUVeXmlNode* raiz = doc.Root();
    if (!raiz)
        return QString();
    // Found by its local name, since the envelope's prefix may vary. A document without a body is
    // returned from its root.
    TRUVeXmlNode* corpo = raiz->Childrens().FindAnyNs(QStringLiteral("Body"));
    if (!corpo)
        return QString::fromUtf8(raiz->OuterXmlComEscopo());
    // Whitespace between tags can appear as text nodes, so the first child that is an element is
    // taken. A body with none gives an empty text.
    for (const auto& c : corpo->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement)
            return QString::fromUtf8(c->OuterXmlComEscopo());
    return QString();
}

QStringList TRUVeNFSeXWebservicePrescon::SegredosDerivados() const {
    if (!FPRetorno.contains(QLatin1String("getTokenResponse")))
        return {};
    // Works on the raw answer, so it does not depend on the answer being well formed. The tag may
    // carry attributes, and an empty token does not match.
    static const QRegularExpression retorno(QStringLiteral("<retorno(?:\\s[^>]*)?>([^<]+)</retorno>"));
    const QRegularExpressionMatch m = retorno.match(FPRetorno);
    if (!m.hasMatch())
        return {};
    const QString token = m.captured(1).trimmed();
    // Both spellings are listed because a token with a character such as "&" looks different once
    // it is escaped inside XML, and masking one would leave the other readable.
    return {token, EscaparTextoXml(token)};
}

namespace providers {

// The separator given by the caller is ignored, which is why PrepararEmite can pass an empty one.
QString TRUVeNFSeProviderPrescon::TrocarQuebradeLinha(const QString& ATexto, const QString&) {
    return TRUVeNFSeProviderProprio::TrocarQuebradeLinha(ATexto, QStringLiteral("&#10;"));
}

void TRUVeNFSeProviderPrescon::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    // Asking for a token is how one is obtained, so demanding it here would block the first
    // request. The response's class identifies the operation.
    if (dynamic_cast<TNFSeGerarTokenResponse*>(&R))
        return;
    TRUVeNFSeProviderProprio::VerificarChavesRequeridas(R);
}

QString TRUVeNFSeProviderPrescon::ObterDescricaoErro(const QString& ATexto) const {
    // The code is what stands before the first "-", or the whole text when there is none:
    // "L002-abc" gives "L002".
    QString codigo = ATexto.section(QLatin1Char('-'), 0, 0);
    QString numero;
    // These two codes can carry a number at their end: "NF123" is looked up as "NF" with 123 kept
    // for the description. A bare "NF" matches too, with an empty number.
    static const QRegularExpression sequencia(QStringLiteral("^(DT|NF)([0-9]*)$"));
    if (const QRegularExpressionMatch m = sequencia.match(codigo); m.hasMatch()) {
        codigo = m.captured(1);
        numero = m.captured(2);
    }
    static const QRegularExpression campo(QStringLiteral("^S0([0-3][0-9])$"));
    if (const QRegularExpressionMatch m = campo.match(codigo); m.hasMatch()) {
        // Positions count from 1 and the list from 0: "S005" gives 5 and names the key at index 4.
        // "S000", "S024", "S036", "S038" and "S039" give an empty text, and GanchosResposta then
        // keeps the description already read.
        const int i = m.captured(1).toInt();
        const QStringList chaves = TNFSeW_Prescon::Chaves();
        // The service documents no code for the two keys it derives itself.
        if (i >= 1 && i <= 37 && i != 24 && i != 36) {
            const QString nome = i == 25   ? QStringLiteral("observação")
                                 : i == 33 ? QStringLiteral("descrição")
                                           : chaves.at(i - 1);
            return QStringLiteral("Campo ") + nome + QStringLiteral(" não encontrado no arquivo JSON");
        }
        return QString();
    }
    // The case is folded for this one word, so "erro" and "Erro" are found; other codes are looked
    // up as they came.
    const QString chave = codigo.toUpper() == QLatin1String("ERRO") ? QStringLiteral("ERRO") : codigo;
    const leiaute::Codigo* k = cpr::codigos::erros.doCodigo(chave);
    if (!k)
        return QString();
    // "%1": the number of the note out of sequence; the support address is the city's setting.
    QString r = QString::fromUtf8(k->descricao).replace(QStringLiteral("%1"), numero);
    const QString email = ConfigGeral.Params().ValorParametro(QStringLiteral("EmailSuporte"));
    if (codigo == QLatin1String("L002") && !email.isEmpty())
        r += QLatin1Char('(') + email + QLatin1Char(')');
    return r;
}

respostaPropria::Ganchos TRUVeNFSeProviderPrescon::GanchosResposta() {
    respostaPropria::Ganchos g;
    // The hook keeps a pointer to this provider, so it must not be run after the provider is gone.
    g.depois = [this](TNFSeWebserviceResponse& R, No) {
        // The service's codes described (a text it does not document keeps the rows' own).
        for (int i = 0; i < R.Erros().Count(); ++i)
            if (const QString d = ObterDescricaoErro(R.Erros()[i]->Codigo); !d.isEmpty())
                R.Erros()[i]->Descricao = d;
        // The emission's link, of the number and code its rows read.
        auto* e = dynamic_cast<TNFSeEmiteResponse*>(&R);
        // Other responses give a null cast and are skipped. The number and the code must both be
        // present, as the link is built from the two.
        if (e && !e->NumeroNota.isEmpty() && !e->CodigoVerificacao.isEmpty())
            e->Link = Owner().LinkNFSe(e->NumeroNota, e->CodigoVerificacao, QString(), QString());
    };
    return g;
}

// --- emission ----------------------------------------------------------------------------------------------

void TRUVeNFSeProviderPrescon::PrepararEmite(TNFSeEmiteResponse& R) {
    // The invoice goes through the one reception operation whatever the configured mode.
    R.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (!ConferirRpsDoEnvio(R, notas.Count()))
        return;
    // Every number is checked before any invoice is generated, so one bad note stops the whole
    // batch with a single error. Empty, "0" and "12A" are all refused.
    for (int i = 0; i < notas.Count(); ++i)
        if (!inteiroPositivoPrescon(notas[i]->NFSe().Numero.trimmed())) {
            AdicionarErro(R, QStringLiteral("X999"),
                          QStringLiteral("Número da NFSe não informado. Utilize o ConsultarNFSePorFaixa para "
                                         "receber o próximo número do provedor."));
            return;
        }
    R.NumeroLote.clear();
    // Each invoice escaped as character data and followed by the reference of its line break, so that no
    // text of a note reaches the service as markup or as a line break of the batch.
    pedidoPrescon(R, *this, cpr::pedidos::emissao, [this, &notas] {
        QString lote;
        for (int i = 0; i < notas.Count(); ++i) {
            TNotaFiscal& n = *notas[i];
            // XmlRps is read below, so the text must be generated first; this way it reflects the
            // note as it is now.
            n.GerarXML();
            GravarArquivoRps(n);
            QString json = n.XmlRps;
            // Works on a copy, leaving the note's own text alone. Removing the breaks at the end,
            // however many, lets the next step add exactly one per invoice.
            while (json.endsWith(QLatin1Char('\n')) || json.endsWith(QLatin1Char('\r')))
                json.chop(1);
            // Escaping must come before the line breaks are replaced: the other way round, the "&"
            // of "&#10;" would itself be escaped and the service would receive the reference as
            // plain text.
            lote += TrocarQuebradeLinha(EscaparTextoXml(json) + QStringLiteral("\r\n"), QString());
        }
        return lote;
    });
}

// --- the next NFS-e number ---------------------------------------------------------------------------------

void TRUVeNFSeProviderPrescon::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    R.NumeroNota.clear();
    // The method is set just when the request could be written; otherwise the response carries the
    // error of the missing value.
    if (pedidoPrescon(R, *this, cpr::pedidos::faixa))
        R.Metodo = TMetodo::tmConsultarNFSePorFaixa;
}

// --- the download of the NFS-e -----------------------------------------------------------------------------

void TRUVeNFSeProviderPrescon::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (Owner().Configuracoes().Geral().Emitente.WSChaveAutoriz.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X125"), QStringLiteral("Emitente.WSChaveAutoriz não informada."));
        return;
    }
    if (pedido::falta(R, {{R.CodigoVerificacao, "X117", "Código de Verificação/Validação não informado."}}))
        return;
    // Cleared because the GET carries no message; the code checked above is what
    // ConsultarNFSePorRps puts in the URL.
    R.ArquivoEnvio.clear();
}

// --- cancellation ------------------------------------------------------------------------------------------

void TRUVeNFSeProviderPrescon::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    const TInfCancelamento& c = R.InfCancelamento();
    const TEmitenteConfNFSe& e = Owner().Configuracoes().Geral().Emitente;
    // The order of the rows is the order of precedence, as the loop stops at the first one that
    // holds: with both the number and the reason missing, only X108 is given.
    const std::pair<bool, std::pair<const char*, const char*>> checks[] = {
        {c.NumeroNFSe.isEmpty(), {"X108", "Número da NFSe não informado."}},
        {c.MotCancelamento.isEmpty(), {"X110", "Motivo do Cancelamento não informado."}},
        {e.WSChaveAutoriz.isEmpty(), {"X125", "Emitente.WSChaveAutoriz não informada."}},
        {e.InscMun.isEmpty(), {"X129", "Emitente.InscMun não informada."}},
    };
    for (const auto& [falta, erro] : checks)
        if (falta) {
            AdicionarErro(R, QString::fromLatin1(erro.first), QString::fromUtf8(erro.second));
            return;
        }
    // Capturing by reference is enough, because the callback runs inside this call, while both
    // objects still exist.
    pedidoPrescon(R, *this, cpr::pedidos::cancelamento, [&c, &e] {
        TRUVeJSONArray a;
        a.AddObject()
            .AddPair(QStringLiteral("im"), e.InscMun)
            .AddPair(QStringLiteral("numeroNota"), c.NumeroNFSe)
            .AddPair(QStringLiteral("motivoCancelamento"), c.MotCancelamento);
        // Sent as an array of one object, the same outer form as an invoice: "[{...}]" with the
        // registration, the note's number and the reason.
        return a.ToJSON();
    });
}

// --- the token ---------------------------------------------------------------------------------------------

void TRUVeNFSeProviderPrescon::PrepararGerarToken(TNFSeGerarTokenResponse& R) {
    // Emptied first, so a failed request does not leave an earlier token looking like its result.
    R.Token.clear();
    // The result needs no test: on a missing value the error is already in R and nothing follows.
    pedidoPrescon(R, *this, cpr::pedidos::token);
}

} // namespace providers

} // namespace talvex::nfse
