/*
 * Adapts the ABRASF 1.x messages to Betha's payment condition and to the two envelopes that
 * SubVersao selects. The inherited Preparar methods build each request with no prefix, then
 * Envelopar replaces its root as text; the cancellation gets its final root only in
 * AssinarCancelaNFSe, after signing. Answers are located through one of two client tables chosen
 * by the same parameter, so request and answer formats change together. The writer and reader
 * share the field definitions and the condition spellings, which the provider translates both
 * ways. ConfigMsgDados.Prefixo is state carried from one message to the next, so it is cleared
 * before every build.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_betha.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf1/mensagens_v3.h"
#include "platform/base/ini_file.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The payment condition, as the writer writes it and the reader reads it.
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
constexpr Campo kCondicao{"#53", "Condicao", T::tcStr, 1, 15, 1, 1, "Forma de Pagamento"};
constexpr Campo kQtdParcela{"#54", "QtdParcela", T::tcInt, 1, 3, 1, 1, "Quantidade de Parcelas"};
constexpr Campo kParcela{"#55", "Parcela", T::tcStr, 1, 3, 1, 1, "Numero da Parcela"};
constexpr Campo kDataVencimento{"#56", "DataVencimento", T::tcDatVcto, 10, 10, 1, 1, "Data de vencimento"};
constexpr Campo kValorParcela{"#57", "Valor", T::tcDe2, 1, 18, 1, 1, "Valor da Parcela"};
// A warning threshold, not a cut: with 11 instalments GerarParcelas writes all 11 and adds an
// alert.
constexpr int kMaximoParcelas = 10;

struct CondicaoTexto {
    TnfseCondicaoPagamento condicao;
    const char* texto;
};
// Searched in both directions, by CondicaoPagToStr and StrToCondicaoPag, so each condition and
// each text must appear once. A condition added to the enum but not here would be written as an
// empty text.
constexpr CondicaoTexto kCondicoes[] = {{TnfseCondicaoPagamento::cpAVista, "A_VISTA"},
                                        {TnfseCondicaoPagamento::cpNaApresentacao, "NA_APRESENTACAO"},
                                        {TnfseCondicaoPagamento::cpAPrazo, "A_PRAZO"},
                                        {TnfseCondicaoPagamento::cpCartaoDebito, "CARTAO_DEBITO"},
                                        {TnfseCondicaoPagamento::cpCartaoCredito, "CARTAO_CREDITO"}};

// The condition's group, and each instalment a group of its own inside it.
constexpr char kCondicaoPagamento[] = "CondicaoPagamento";
constexpr char kParcelas[] = "Parcelas";

// The INI section of an instalment, numbered from 1 and padded to two digits: 1 gives
// "Parcelas01", 12 gives "Parcelas12".
QString secaoParcela(int i) {
    return QStringLiteral("Parcelas") + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

// The answers' entities decoded once, so that "Oficina A &amp; B" reads "Oficina A & B"; the system's
// misspelt cancellation answer named as it should be. SubVersao 1: some answers below "return"; any other
// value: the answer element itself.
TTabelaCliente tabelaBetha(bool ASobReturn) {
    using L = TLimpeza;
    // The path to an answer element: with ASobReturn, "ConsultarLoteRpsResposta" is looked for as
    // a child of "return", otherwise directly. The batch submission, the NFS-e query and the
    // cancellation do not go through it, as their path is the same in both tables.
    const auto sob = [ASobReturn](const char* AResposta) {
        return ASobReturn ? std::vector<const char*>{"return", AResposta}
                          : std::vector<const char*>{AResposta};
    };
    // The cancellation entry below names the corrected element "CancelarNfseResposta", so it
    // depends on the substitution in the cleaning list; drop one and the other no longer matches
    // what the service returns.
    return TTabelaCliente{
        .prefixoAcao = TValorCidade::vcNenhum,
        .limpeza = {{L::lpBody},
                    {L::lpDecodificarEntidades},
                    {L::lpRemoverPrefixosNamespace},
                    {L::lpRemoverQuebrasLinhaXml},
                    {L::lpSubstituir, "CancelarNfseReposta", "CancelarNfseResposta"}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar, .elemento = nullptr, .resposta = {"EnviarLoteRpsResposta"}},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = nullptr,
             .resposta = sob("ConsultarLoteRpsResposta")},
            {.metodo = TMetodo::tmConsultarSituacao,
             .elemento = nullptr,
             .resposta = sob("ConsultarSituacaoLoteRpsResposta")},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = nullptr,
             .resposta = sob("ConsultarNfseRpsResposta")},
            {.metodo = TMetodo::tmConsultarNFSe, .elemento = nullptr, .resposta = {"ConsultarNfseResposta"}},
            {.metodo = TMetodo::tmCancelarNFSe, .elemento = nullptr, .resposta = {"CancelarNfseResposta"}},
        }};
}
// Built on the first call and kept for the life of the program, so Tabela can hand out its
// address. The same holds for clienteBethaNs3.
const TTabelaCliente& clienteBetha1() {
    static const TTabelaCliente t = tabelaBetha(true);
    return t;
}
const TTabelaCliente& clienteBethaNs3() {
    static const TTabelaCliente t = tabelaBetha(false);
    return t;
}

} // namespace

// --- writer
// --------------------------------------------------------------------------------------------------

bool TNFSeW_Betha::GerarXml() {
    // Has to be set before the inherited GerarXml, which produces the whole document; from then on
    // it would have no effect on this RPS.
    if (NFSe->OptanteSimplesNacional == TnfseSimNao::snSim)
        NrOcorrAliquota = 1;
    return TNFSeW_ABRASFv1::GerarXml();
}

TNFSeW_Betha::No TNFSeW_Betha::GerarCondicaoPagamento() {
    // Only cpAPrazo with a positive QtdParcela is written as a plan. A card payment, or cpAPrazo
    // with QtdParcela 0, comes out as A_VISTA with no count and no instalments. For a plan of 3,
    // the group holds A_PRAZO, the count 3 and then the Parcelas groups. The count is QtdParcela
    // as filled in while the groups follow the collection, so the note must keep the two in
    // agreement.
    const TCondicaoPagamento& c = NFSe->CondicaoPagamento;
    talvex::dfe::GrupoWriter g(*this, QString::fromLatin1(kCondicaoPagamento));
    if (c.QtdParcela <= 0 || c.Condicao != TnfseCondicaoPagamento::cpAPrazo) {
        g.campo(kCondicao, QStringLiteral("A_VISTA"), 1);
        return g.fechar();
    }
    g.campo(kCondicao, Provider().CondicaoPagToStr(c.Condicao), 1);
    g.campo(kQtdParcela, c.QtdParcela, 1);
    // Each finished group is moved into the condition's group, which owns it from here on.
    for (No& p : GerarParcelas())
        g.anexar(std::move(p));
    return g.fechar();
}

// One group per item, in collection order; an empty collection gives an empty result. The time of
// day of the due date is dropped.
TNFSeW_Betha::Nos TNFSeW_Betha::GerarParcelas() {
    const TParcelasCollection& parcelas = NFSe->CondicaoPagamento.Parcelas;
    Nos r;
    for (int i = 0; i < parcelas.Count(); ++i) {
        const TParcelasCollectionItem& p = *parcelas[i];
        talvex::dfe::GrupoWriter g(*this, QString::fromLatin1(kParcelas));
        g.campo(kParcela, p.Parcela, 1);
        g.campo(kDataVencimento, p.DataVencimento.date(), 1);
        g.campo(kValorParcela, p.Valor, 1);
        r.push_back(g.fechar());
    }
    // Every instalment is still written: the city decides.
    if (parcelas.Count() > kMaximoParcelas)
        wAlerta(QLatin1String(kQtdParcela.id), QString::fromLatin1(kParcelas),
                QLatin1String(kQtdParcela.descricao),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                    QString::number(kMaximoParcelas));
    return r;
}

void TNFSeW_Betha::GerarIniCondicaoPagamento(TCustomIniFile& ini) {
    // Unlike the XML, the INI keeps the condition as the note holds it: a credit card payment with
    // QtdParcela 2 is saved as CARTAO_CREDITO, not A_VISTA. Without a positive count no section is
    // written.
    const TCondicaoPagamento& c = NFSe->CondicaoPagamento;
    if (c.QtdParcela <= 0)
        return;
    const QString s = QStringLiteral("CondicaoPagamento");
    ini.WriteInteger(s, QStringLiteral("QtdParcela"), c.QtdParcela);
    ini.WriteString(s, QStringLiteral("Condicao"), Provider().CondicaoPagToStr(c.Condicao));
}

void TNFSeW_Betha::GerarIniParcelas(TCustomIniFile& ini) {
    // Depends on the collection alone, not on QtdParcela. Sections are numbered without gaps,
    // which matters because reading them back stops at the first missing one.
    const TParcelasCollection& parcelas = NFSe->CondicaoPagamento.Parcelas;
    for (int i = 0; i < parcelas.Count(); ++i) {
        const QString s = secaoParcela(i + 1);
        ini.WriteString(s, QStringLiteral("Parcela"), parcelas[i]->Parcela);
        ini.WriteDate(s, QStringLiteral("DataVencimento"), parcelas[i]->DataVencimento.date());
        ini.WriteFloat(s, QStringLiteral("Valor"), parcelas[i]->Valor);
    }
}

// --- reader
// --------------------------------------------------------------------------------------------------

void TNFSeR_Betha::LerCondicaoPagamento(No ANode) {
    namespace la = leitura_abrasf;
    // An RPS without the group leaves the note's condition and instalments as they were.
    const No c = la::filho(ANode, kCondicaoPagamento);
    if (!c)
        return;
    TCondicaoPagamento& cp = NFSe->CondicaoPagamento;
    bool ok = false;
    // A text outside kCondicoes, or an empty one, reads as cpAVista.
    cp.Condicao = Provider().StrToCondicaoPag(ok, la::texto(c, kCondicao));
    cp.QtdParcela = la::inteiro(c, kQtdParcela);
    // Items are appended to the collection, and QtdParcela stays the number given in the XML, not
    // the number of groups found.
    for (const TRUVeXmlNode* p : c->Childrens().FindAllAnyNs(QString::fromLatin1(kParcelas))) {
        TParcelasCollectionItem* item = cp.Parcelas.New();
        item->Parcela = la::texto(p, kParcela);
        const QString vencimento = la::texto(p, kDataVencimento);
        // The only accepted form is the service's own: "05/03/2024" is 5 March, while "2024-03-05"
        // or a missing date raises and stops the reading, so that no instalment is taken with an
        // invented due date.
        const QDate d = QDate::fromString(vencimento, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw ERUVeDFeException(
                QStringLiteral("Conteúdo inválido em DataVencimento da parcela: '%1' não é "
                               "uma data dd/mm/aaaa.")
                    .arg(vencimento));
        item->DataVencimento = QDateTime(d, QTime(0, 0));
        item->Valor = la::decimal(p, kValorParcela);
    }
}

// --- client
// --------------------------------------------------------------------------------------------------

const TTabelaCliente* TRUVeNFSeXWebserviceBetha::Tabela() const {
    // The test must stay the same as in Envelopar and DefinirConfiguracao: 1 against everything
    // else. Otherwise a request in one envelope would have its answer searched for in the layout
    // of the other.
    return providers::TRUVeNFSeProviderBetha::SubVersao(ConfigGeral()) == 1 ? &clienteBetha1()
                                                                            : &clienteBethaNs3();
}

// --- provider
// ------------------------------------------------------------------------------------------------

namespace providers {

int TRUVeNFSeProviderBetha::SubVersao(const TConfigGeral& c) {
    // Spaces are tolerated but the text must be a whole integer: " 1 " gives 1, while "1.0" and an
    // empty value give 0 and so select the ns3 envelope.
    return c.Params().ValorParametro(QStringLiteral("SubVersao")).trimmed().toInt();
}

void TRUVeNFSeProviderBetha::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    // The family's settings come first, since the lines below replace some of them.
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.DetalharServico = true;
    g.Particularidades.PermiteTagOutrasInformacoes = true;
    ConfigAssinar.Rps = ConfigAssinar.LoteRps = ConfigAssinar.CancelarNFSe = true;
    DefinirTodosNameSpaces(QStringLiteral(TALVEX_XMLNS_BETHA));
    TConfigMsgDados& m = ConfigMsgDados;
    // The name the message is built with in both envelopes. With SubVersao 1, Envelopar renames it
    // to ConsultarNfseRpsEnvio, and it looks for exactly this root to do so.
    m.ConsultarNFSeRps.DocElemento = QStringLiteral("ConsultarNfsePorRpsEnvio");
    // Kept after DefinirTodosNameSpaces so that the RPS ends with no namespace of its own.
    m.XmlRps.xmlns.clear();
    // The signature stands inside the Pedido in both envelopes.
    m.CancelarNFSe.DocElemento = QStringLiteral("Pedido");
    if (SubVersao(g) == 1) {
        DefinirTodosSchemas(QStringLiteral("nfse_betha_v01.xsd"));
        // Leaving here keeps the file-per-message schemas below from replacing the single one.
        return;
    }
    DefinirTodosSchemas(QStringLiteral("***"));
    // The package's schema file of each message ("servico_..._envio_v01.xsd"), its namespaces kept.
    v3::AplicarNameSpacesDasMensagens(*this, QString(), QStringLiteral("servico_"),
                                      QStringLiteral("_v01.xsd"));
}

QString TRUVeNFSeProviderBetha::CondicaoPagToStr(TnfseCondicaoPagamento t) {
    for (const CondicaoTexto& c : kCondicoes)
        if (c.condicao == t)
            return QLatin1String(c.texto);
    // A condition absent from the table gives an empty text, with no error.
    return QString();
}

// Case and surrounding spaces are ignored, so " a_prazo " is cpAPrazo. With no match the result is
// still a usable cpAVista, and ok is the only sign that the text was unknown.
TnfseCondicaoPagamento TRUVeNFSeProviderBetha::StrToCondicaoPag(bool& ok, const QString& s) {
    for (const CondicaoTexto& c : kCondicoes)
        if (s.trimmed().compare(QLatin1String(c.texto), Qt::CaseInsensitive) == 0) {
            ok = true;
            return c.condicao;
        }
    ok = false;
    return TnfseCondicaoPagamento::cpAVista;
}

void TRUVeNFSeProviderBetha::Envelopar(TNFSeWebserviceResponse& R, const QString& raiz, const QString& nova) {
    // A failed or empty preparation passes through untouched, so the first error is not covered by
    // an X999.
    if (R.Erros().Count() > 0 || R.ArquivoEnvio.isEmpty())
        return;
    // Compared as exact text: a prefix, another attribute or a different order in the opening tag
    // makes the message unrecognised. This is why the prefix must be empty while the family builds
    // it.
    const QString abre = QLatin1Char('<') + raiz + QStringLiteral(" xmlns=\"" TALVEX_XMLNS_BETHA "\">");
    const QString fecha = QStringLiteral("</") + raiz + QLatin1Char('>');
    const qsizetype i = R.ArquivoEnvio.indexOf(abre);
    const qsizetype f = R.ArquivoEnvio.lastIndexOf(fecha);
    // The root must span the whole text; even a line break after the closing tag is refused.
    // Clearing ArquivoEnvio along with the error leaves nothing to send.
    if (i != 0 || f < 0 || f + fecha.size() != R.ArquivoEnvio.size()) {
        AdicionarErro(
            R, QStringLiteral("X999"),
            QStringLiteral("A mensagem montada não tem o elemento %1 esperado; nada foi enviado.").arg(raiz));
        R.ArquivoEnvio.clear();
        return;
    }
    // What lies between the two tags: with an opening tag of 60 characters and the closing tag at
    // position 200, the 140 characters from position 60.
    const QString conteudo = R.ArquivoEnvio.mid(abre.size(), f - abre.size());
    if (SubVersao(ConfigGeral) == 1) {
        R.ArquivoEnvio = QLatin1Char('<') + nova + QStringLiteral(" xmlns=\"" TALVEX_XMLNS_BETHA "\">") +
                         conteudo + QStringLiteral("</") + nova + QLatin1Char('>');
        return;
    }
    // Set only now that the build is done, for the steps that follow; it remains in the
    // configuration until the next Preparar clears it.
    ConfigMsgDados.Prefixo = QStringLiteral("ns3");
    // The cancellation is left as the bare content, the Pedido, so that it can be signed first;
    // AssinarCancelaNFSe adds the root.
    if (raiz == QLatin1String("CancelarNfseEnvio")) {
        R.ArquivoEnvio = conteudo;
        return;
    }
    // Only the root takes the prefix. The default namespace went away with the old root, so
    // children that declare none of their own are in no namespace.
    R.ArquivoEnvio = QStringLiteral("<ns3:") + raiz +
                     QStringLiteral(" xmlns:ns3=\"" TALVEX_XMLNS_BETHA "\">") + conteudo +
                     QStringLiteral("</ns3:") + raiz + QLatin1Char('>');
}

// Defines one Preparar override. The order is fixed: clear the "ns3" a previous message may have
// left, let the family build under Raiz, then exchange that root. An error found by the family
// reaches Envelopar, which then does nothing.
#define TALVEX_BETHA_PREPARAR(Op, Resposta, Raiz, Nova)                                                      \
    void TRUVeNFSeProviderBetha::Preparar##Op(Resposta& R) {                                                 \
        ConfigMsgDados.Prefixo.clear();                                                                      \
        TRUVeNFSeProviderABRASFv1::Preparar##Op(R);                                                          \
        Envelopar(R, QStringLiteral(Raiz), QStringLiteral(Nova));                                            \
    }
// Raiz has to match the root the family writes, and Nova counts only with SubVersao 1. The two
// differ just for the query by RPS.
TALVEX_BETHA_PREPARAR(Emite, TNFSeEmiteResponse, "EnviarLoteRpsEnvio", "EnviarLoteRpsEnvio")
TALVEX_BETHA_PREPARAR(ConsultaSituacao, TNFSeConsultaSituacaoResponse, "ConsultarSituacaoLoteRpsEnvio",
                      "ConsultarSituacaoLoteRpsEnvio")
TALVEX_BETHA_PREPARAR(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse, "ConsultarLoteRpsEnvio",
                      "ConsultarLoteRpsEnvio")
TALVEX_BETHA_PREPARAR(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse, "ConsultarNfsePorRpsEnvio",
                      "ConsultarNfseRpsEnvio")
TALVEX_BETHA_PREPARAR(ConsultaNFSe, TNFSeConsultaNFSeResponse, "ConsultarNfseEnvio", "ConsultarNfseEnvio")
TALVEX_BETHA_PREPARAR(CancelaNFSe, TNFSeCancelaNFSeResponse, "CancelarNfseEnvio", "CancelarNfseEnvio")
#undef TALVEX_BETHA_PREPARAR

void TRUVeNFSeProviderBetha::AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    // Signs first and wraps afterwards, so the signature is made over the Pedido alone. With
    // SubVersao 1 the root is already in place from Envelopar, and after a signing error the
    // message is left unwrapped.
    TRUVeNFSeProviderABRASFv1::AssinarCancelaNFSe(R);
    if (SubVersao(ConfigGeral) != 1 && R.Erros().Count() == 0)
        R.ArquivoEnvio = QStringLiteral("<ns3:CancelarNfseEnvio xmlns:ns3=\"" TALVEX_XMLNS_BETHA "\">") +
                         R.ArquivoEnvio + QStringLiteral("</ns3:CancelarNfseEnvio>");
}

// With SubVersao 1 the batch is sent unchecked: the system's single schema asks every payment condition for
// QtdParcela and exactly one Parcelas dated yyyy-mm-dd, where the service takes A_VISTA alone and dd/mm/yyyy
// dates. The other messages are held to it.
void TRUVeNFSeProviderBetha::ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                                                   RUVeNFSeXConversao::TMetodo AMetodo) {
    // Both conditions are needed: under any other SubVersao the batch is validated like the rest.
    if (SubVersao(ConfigGeral) == 1 && AMetodo == RUVeNFSeXConversao::TMetodo::tmRecepcionar)
        return;
    TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(Response, AMetodo);
}

} // namespace providers

} // namespace talvex::nfse
