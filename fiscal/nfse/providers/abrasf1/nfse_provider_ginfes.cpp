/*
 * Writes, reads and sends notes as the ABRASF 1.00 classes do, changing the points where this
 * service differs. The writer methods let the base build a group and then append the service's own
 * elements, and the reader methods let the base fill the model before they read those same
 * elements back, mostly through shared field descriptors. Codes that a table lacks are collected
 * during the reading and dealt with only once the note has been read. The client adjusts one
 * answer's element name, and the provider sets up messages and signing and composes the
 * cancellation as text of its own.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_ginfes.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/campos_abrasf1_partes.h"
#include "fiscal/nfse/campos_abrasf2_tomador.h"
#include "fiscal/nfse/campos_abrasf_reforma.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/campos_nacional_serv.h"
#include "fiscal/nfse/campos_nacional_valores.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/campos_provedor.h"
#include "fiscal/nfse/providers/abrasf1/mensagens_v3.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

namespace talvex::nfse {

namespace {

// The base of the target namespaces of the software house's version-3 package.
const QString& kSchemasGinfes = v3::kBaseGinfes;

// The groups the service adds to the RPS, described once for writer and reader. The foreign-trade group is
// the national one but for its amount's length.
using T = TRUVeTipoCampo;
namespace ce = talvex::nfse::campos::nacional::comExt;
namespace la = talvex::nfse::leitura_abrasf;
// clang-format off
constexpr Campo kNbsGinfes{"#1", "CodigoNbs", T::tcStr, 1, 9, 0, 1, "Código NBS"};
// Used when reading; the writer gets the same amount through the shared GerarComExt, so the two
// must stay in step on the element's name.
constexpr const Campo& kVServMoedaGinfes = campos::reforma::vServMoeda;
namespace totTrib = campos::reforma::totTrib;
// The tributes' block the service adds to Valores (its totals as the national groups).
inline constexpr char kTribGinfes[] = "trib";
namespace exterior {
// The 2.0x layout's group, which the service takes into its 1.00 taker.
inline constexpr const char* nome = campos::abrasf2::EnderecoExterior::grupo.nome;
// Holds an ISO number, while the model keeps the country under another numbering: the writer
// converts before using this row and the reader converts back after it.
constexpr Campo CodigoPais{"#1", "CodigoPais", T::tcInt, 4, 4, 0, 1, "Código ISO do país"};
constexpr Campo EnderecoCompletoExterior{"#1", "EnderecoCompletoExterior", T::tcStr, 1, 255, 0, 1, "Endereço no exterior"};
using campos::reforma::exterior::cEndPost;
using campos::reforma::exterior::xCidade;
using campos::reforma::exterior::xEstProvReg;
} // namespace exterior
// clang-format on

// Brazil's code; a taker without one is taken as Brazilian, so that its address is never sent as foreign.
constexpr int kBrasil = 1058;
// Decides which of two address forms the taker gets. Codes 0 and 1058 both give false and lead to
// the base class's address; another code, say 1059, gives true and leads to EnderecoExterior.
bool noExterior(const TEndereco& e) {
    return e.CodigoPais != 0 && e.CodigoPais != kBrasil;
}

} // namespace

// --- writer ------------------------------------------------------------------------------------------------

bool TNFSeW_Ginfes::GerarXml() {
    // The service takes the rate of a Simples Nacional issuer even when it is zero.
    if (NFSe->OptanteSimplesNacional == TnfseSimNao::snSim)
        NrOcorrAliquota = 1;
    // The occurrence count must be set before this call, because the base builds the whole
    // document here.
    return TNFSeW_ABRASFv1::GerarXml();
}

// Appends to the group the base has built, so the NBS code and then the foreign-trade group come
// after the base's elements. A schema that fixes the sequence depends on this order.
TNFSeW_ABRASFv1::No TNFSeW_Ginfes::GerarServico() {
    No servico = TNFSeW_ABRASFv1::GerarServico();
    const TDadosServico& sv = NFSe->Servico;
    // The punctuation is dropped before the length limit applies: "1.1506.10.00" becomes
    // "115061000", which is exactly the nine characters the field allows.
    servico->AppendChild(
        talvex::dfe::escreverCampo(*this, kNbsGinfes, talvex::text::onlyDigits(sv.CodigoNBS), 0));
    // Only a service priced in a foreign currency is foreign trade.
    const TComExterior& x = sv.comExt;
    // The amount alone decides. With vServMoeda at 0 the group is left out even if the currency or
    // the other foreign-trade fields are filled.
    if (x.vServMoeda > 0) {
        servico->AppendChild(talvex::nfse::reforma::GerarComExt(*this, x));
    }
    return servico;
}

// Adds up to two groups after the base's values, first the tributes and then IBS/CBS. Each is left
// out when the note has nothing for it.
TNFSeW_ABRASFv1::No TNFSeW_Ginfes::GerarValores() {
    No valores = TNFSeW_ABRASFv1::GerarValores();
    const TValores& v = NFSe->Servico.Valores;
    const TtotTrib& tt = v.totTrib;
    // One total above zero is enough: pTotTribMun = 2 with the rest at 0 brings the group, and so
    // does pTotTribSN = 6 alone. With all four at zero the group is not written.
    const bool percentuais = tt.pTotTribFed > 0 || tt.pTotTribEst > 0 || tt.pTotTribMun > 0;
    if (percentuais || tt.pTotTribSN > 0)
        valores->AppendChild(GerarTrib());
    if (NFSe->IBSCBS.Informado())
        valores->AppendChild(GerarIBSCBS(NFSe->IBSCBS));
    return valores;
}

// Takes its data from two places: the base writes from the Valores it receives, while the appended
// elements come from the note's own infNFSe.IBSCBS.
std::unique_ptr<TRUVeXmlNode> TNFSeW_Ginfes::GerarValoresIBSCBS(Tvalorestrib& Valores) {
    std::unique_ptr<TRUVeXmlNode> v = TNFSeW_ABRASFv1::GerarValoresIBSCBS(Valores);
    talvex::nfse::reforma::AnexarValoresNFSe(*this, *v, NFSe->infNFSe.IBSCBS);
    return v;
}

// Builds the block from the inside out: PIS/COFINS goes into the federal group, that group into
// the block, and the totals follow. Called by GerarValores only when some total is above zero.
TNFSeW_ABRASFv1::No TNFSeW_Ginfes::GerarTrib() {
    const TValores& v = NFSe->Servico.Valores;
    GrupoWriter trib(*this, QString::fromLatin1(kTribGinfes));
    // A null result means there is no PIS/COFINS to write, and the federal group is then not
    // opened, so no empty element is sent. Otherwise the node's ownership moves into that group.
    if (auto pc = talvex::nfse::reforma::GerarPisCofins(*this, v.tribFed)) {
        GrupoWriter fed(*this, QString::fromLatin1(campos::nacional::tribFed::grupo.nome));
        fed.anexar(std::move(pc));
        trib.anexar(fed.fechar());
    }
    // The totals are added whether or not the federal group was, and after it.
    trib.anexar(talvex::nfse::reforma::GerarTotTrib(*this, v.totTrib));
    return trib.fechar();
}

// Chooses between the national address of the base and the foreign form, which has a single line
// for the street and no elements for number, complement or district.
TNFSeW_ABRASFv1::No TNFSeW_Ginfes::GerarEnderecoTomador() {
    const TEndereco& e = NFSe->Tomador.Endereco;
    if (!noExterior(e))
        return TNFSeW_ABRASFv1::GerarEnderecoTomador();
    // Without a street the whole foreign address is omitted, even if the country, city or postal
    // code is known.
    if (e.Endereco.isEmpty())
        return nullptr;
    namespace x = exterior;
    GrupoWriter g(*this, QString::fromLatin1(x::nome));
    // The model's country code is translated to the ISO number the element expects; LerTomador
    // does the reverse.
    g.campo(x::CodigoPais, CodigoPaisToCodigoISO(e.CodigoPais));
    g.campo(x::EnderecoCompletoExterior, e.Endereco);
    g.campo(x::cEndPost, e.CEP);
    g.campo(x::xCidade, e.xMunicipio);
    g.campo(x::xEstProvReg, e.UF);
    return g.fechar();
}

// --- reader ------------------------------------------------------------------------------------------------

namespace {

// A code of the group: read through its table; one the table lacks is reported, naming element and code,
// and leaves the field as it was.
template <class E>
void lerCodigo(la::No g, const Campo& c, E (*conversor)(bool&, const QString&), E& destino,
               const std::function<void(const QString&, const QString&)>& anotar) {
    // An absent or empty element ends here without a report, so only a code that is present and
    // unknown counts as an error. The converter's result goes to the destination only when it
    // signals success; its fallback value is never stored.
    const QString t = la::texto(g, c);
    if (t.isEmpty())
        return;
    bool ok = false;
    const E v = conversor(ok, t);
    if (ok)
        destino = v;
    else
        anotar(c.tagTexto(), QStringLiteral("código \"%1\" desconhecido").arg(t));
}

} // namespace

// Clears the errors of an earlier reading first, or a reused reader would report them against this
// note. VerificarErros comes after the base has finished, so one unknown code doesn't keep the
// remaining fields from being read.
bool TNFSeR_Ginfes::LerXml() {
    LimparErros();
    const bool lido = TNFSeR_ABRASFv1::LerXml();
    VerificarErros();
    return lido;
}

// Runs the base first and then looks the service group up again for the added elements. Without a
// foreign-trade group the method stops after the NBS code and leaves comExt as it was.
void TNFSeR_Ginfes::LerServico(No ANode) {
    TNFSeR_ABRASFv1::LerServico(ANode);
    const No s = la::filho(ANode, campos::abrasf1::Servico::grupo);
    if (!s)
        return;
    TDadosServico& sv = NFSe->Servico;
    sv.CodigoNBS = la::texto(s, kNbsGinfes);
    const No g = la::filho(s, ce::grupo);
    if (!g)
        return;
    // Wraps the member anotar so that the free function lerCodigo can report into this reader's
    // error list.
    const auto nota = [this](const QString& e, const QString& m) { anotar(e, m); };
    TComExterior& c = sv.comExt;
    lerCodigo(g, ce::mdPrestacao, &StrTomdPrestacao, c.mdPrestacao, nota);
    lerCodigo(g, ce::vincPrest, &StrTovincPrest, c.vincPrest, nota);
    lerCodigo(g, ce::mecAFComexP, &StrTomecAFComexP, c.mecAFComexP, nota);
    lerCodigo(g, ce::mecAFComexT, &StrTomecAFComexT, c.mecAFComexT, nota);
    lerCodigo(g, ce::movTempBens, &StrToMovTempBens, c.movTempBens, nota);
    // The currency, like mdic below, is read as a plain integer, with no table to check it against
    // and so no report for an unknown value.
    c.tpMoeda = la::inteiro(g, ce::tpMoeda);
    c.vServMoeda = la::decimal(g, kVServMoedaGinfes);
    c.nDI = la::texto(g, ce::nDI);
    c.nRE = la::texto(g, ce::nRE);
    c.mdic = la::inteiro(g, ce::mdic);
}

// Reads the IBS/CBS group and the tax totals that the writer's GerarValores appends. The nested
// lookups depend on filho accepting a null parent, since the results are passed on untested.
void TNFSeR_Ginfes::LerValores(No ANode) {
    TNFSeR_ABRASFv1::LerValores(ANode);
    namespace tn = campos::nacional::totTrib;
    const No valores = la::filho(ANode, campos::abrasf1::Valores::grupo);
    if (const No ibs = la::filho(valores, campos::IBSCBS::grupo)) {
        // One element feeds two parts of the model: the declaration's IBS/CBS data and the note's
        // own values, the latter being what GerarValoresIBSCBS writes from.
        LerIBSCBS(ibs, NFSe->IBSCBS);
        LerIBSCBSNFSe(ibs, NFSe->infNFSe.IBSCBS);
    }
    const No tot = la::filho(la::filho(valores, kTribGinfes), tn::grupo);
    if (!tot)
        return;
    TtotTrib& t = NFSe->Servico.Valores.totTrib;
    // The Simples Nacional total stands directly under the totals group, while the federal, state
    // and municipal ones sit in a group of their own. If that inner group is missing, those three
    // keep their previous values.
    t.pTotTribSN = la::decimal(tot, totTrib::pTotTribSN);
    if (const No p = la::filho(tot, tn::pTotTrib::grupo)) {
        t.pTotTribFed = la::decimal(p, totTrib::pTotTribFed);
        t.pTotTribEst = la::decimal(p, totTrib::pTotTribEst);
        t.pTotTribMun = la::decimal(p, totTrib::pTotTribMun);
    }
}

// Replaces what the base read of the address only when an EnderecoExterior is present; a Brazilian
// taker keeps the base's result.
void TNFSeR_Ginfes::LerTomador(No ANode) {
    TNFSeR_ABRASFv1::LerTomador(ANode);
    const No g = la::filho(la::filho(ANode, campos::abrasf1::Tomador::grupo), exterior::nome);
    if (!g)
        return;
    namespace x = exterior;
    TEndereco& e = NFSe->Tomador.Endereco;
    const int iso = la::inteiro(g, x::CodigoPais);
    // A missing or zero country leaves the model's code alone. A positive number with no match
    // sets the code to 0 and is noted as an error, which LerXml deals with at the end.
    if (iso > 0) {
        e.CodigoPais = CodigoISOToCodigoPais(iso);
        if (e.CodigoPais == 0)
            anotar(x::CodigoPais.tagTexto(), QStringLiteral("código \"%1\" desconhecido").arg(iso));
    }
    // From here the fields are overwritten even when the element is absent, so a foreign address
    // without a postal code ends up with an empty CEP.
    e.Endereco = la::texto(g, x::EnderecoCompletoExterior);
    e.CEP = la::texto(g, x::cEndPost);
    e.xMunicipio = la::texto(g, x::xCidade);
    e.UF = la::texto(g, x::xEstProvReg);
}

// --- client ------------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceGinfes::TratarXmlRetornado(const QString& aXML) {
    // The service answers the query by RPS with the note query's element name.
    QString t = aXML;
    // The replaced text has no angle brackets, so the opening and the closing tag both change and
    // the XML stays well formed. It is done before the base handles the answer, which then sees
    // the renamed element. Answers to other operations pass unchanged.
    if (t.contains(QLatin1String("ns1:ConsultarNfsePorRpsV3Response")))
        t.replace(QStringLiteral("ns3:ConsultarNfseResposta"),
                  QStringLiteral("ns3:ConsultarNfseRpsResposta"));
    return TRUVeNFSeXWebserviceSoap11::TratarXmlRetornado(t);
}

namespace providers {

// The base's settings come first because the lines below overwrite some of them.
void TRUVeNFSeProviderGinfes::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    // The mark for a line break inside free texts: a backslash and the letter n, as the service expects.
    ConfigGeral.QuebradeLinha = QStringLiteral("\\n");
    // The query by range uses the same root element as the ordinary note query.
    ConfigMsgDados.ConsultarNFSePorFaixa.DocElemento = QStringLiteral("ConsultarNfseEnvio");
    v3::AplicarMensagensGinfes(*this);
    TConfigAssinar& a = ConfigAssinar;
    // Signing is switched on for the batch, the queries and the cancellation. The flag for signing
    // a single RPS is not set here.
    a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe =
        a.ConsultarNFSePorFaixa = a.CancelarNFSe = true;
    ConfigSchemas.Validar = false;
}

// Checks the reason code and then lets the base prepare the message with the prefixes switched off
// for that one call.
void TRUVeNFSeProviderGinfes::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    // A code that is no whole number would go as another reason than the user's: refused before sending.
    const QString codigo = R.InfCancelamento().CodCancelamento.trimmed();
    bool inteiro = false;
    const qlonglong n = codigo.toLongLong(&inteiro);
    // An empty code passes this test. "abc", "2.5" and "-1" are refused with X109, and the return
    // comes before the prefixes are touched.
    if (!codigo.isEmpty() && (!inteiro || n < 0)) {
        AdicionarErro(R, QStringLiteral("X109"),
                      QStringLiteral("Código de Cancelamento inválido: \"%1\". Informe o número do motivo "
                                     "(por exemplo 2).")
                          .arg(codigo));
        return;
    }
    // The message is written without prefixes.
    TConfigMsgDados& m = ConfigMsgDados;
    // ConfigMsgDados belongs to the provider and serves its other messages too, so both prefixes
    // are put back once the base returns. Left empty, they would also be missing from the next
    // batch or query.
    m.Prefixo.clear();
    m.PrefixoTS.clear();
    TRUVeNFSeProviderABRASFv1::PrepararCancelaNFSe(R);
    m.Prefixo = QStringLiteral("ns3");
    m.PrefixoTS = QStringLiteral("ns4");
}

// Composes the cancellation by hand. Default namespaces stand in for prefixes: the root is in the
// cancellation schema, Pedido resets to none, and InfPedidoCancelamento enters the types schema,
// which its children inherit. Moving an element across one of these levels changes its namespace.
void TRUVeNFSeProviderGinfes::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R, TNFSeParamsResponse& P) {
    const TInfCancelamento& i = R.InfCancelamento();
    const auto& emitente = Owner().Configuracoes().Geral().Emitente;
    P.NameSpace = QStringLiteral(" xmlns=\"") + EscaparTextoXml(kSchemasGinfes) +
                  QStringLiteral("/servico_cancelar_nfse_envio_v03.xsd\""
                                 " xmlns:xsd=\"" TALVEX_XMLNS_XSD "\""
                                 " xmlns:xsi=\"" TALVEX_XMLNS_XSI "\"");
    // Pads to at least four digits: "2" gives "0002" and " 15 " gives "0015", while a longer code
    // keeps its length. PrepararCancelaNFSe has already refused text that is no number, which
    // would otherwise turn into 0 here.
    const QString codigo =
        QStringLiteral("%1").arg(i.CodCancelamento.trimmed().toLongLong(), 4, 10, QLatin1Char('0'));
    // The registration goes as configured, not reduced to digits.
    R.ArquivoEnvio =
        QStringLiteral("<CancelarNfseEnvio") + P.NameSpace +
        QStringLiteral("><Pedido xmlns=\"\"><InfPedidoCancelamento xmlns=\"") +
        EscaparTextoXml(kSchemasGinfes) + QStringLiteral("/tipos_v03.xsd\"><IdentificacaoNfse><Numero>") +
        EscaparTextoXml(i.NumeroNFSe) + QStringLiteral("</Numero><Cnpj>") +
        talvex::text::onlyDigits(emitente.CNPJ) + QStringLiteral("</Cnpj>") +
        MontarTagInscricaoMunicipal(emitente.InscMun, P.Prefixo2) + QStringLiteral("<CodigoMunicipio>") +
        EscaparTextoXml(ConfigGeral.CodIBGE) +
        QStringLiteral("</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>") + codigo +
        QStringLiteral("</CodigoCancelamento>") +
        (P.Motivo.isEmpty() ? QString()
                            : QStringLiteral("<MotivoCancelamento>") + EscaparTextoXml(P.Motivo) +
                                  QStringLiteral("</MotivoCancelamento>")) +
        QStringLiteral("</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>");
}

} // namespace providers

} // namespace talvex::nfse
