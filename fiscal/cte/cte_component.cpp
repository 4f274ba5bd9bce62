/*
 * Builds and takes apart the component, and turns its settings, document fields and raw XML text
 * into service addresses, schema names, QR-code addresses and the contingency key. Service lookups
 * take model, version, environment and state from the settings at the moment of the call, so a
 * change there shows in the next answer. The emission form first picks the place, and the base
 * class then searches its table for it. Schemas are recognised by searching the text for tags,
 * without parsing it. The contingency key uses the document alone and is built from left to right,
 * its check digit last.
 */
#include "fiscal/cte/cte_component.h"

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/cte_dacte.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/cte/evento_cte.h"
#include "fiscal/cte/mensagens_cte.h"
#include "fiscal/dfe/comp_mapa.h"
#include "fiscal/dfe/componente_util.h"
#include "fiscal/dfe/conversao_legada.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_util.h"

#include <QDir>
#include <QRegularExpression>

using namespace RUVeCTeConversao;
using RUVeCTe::TCTe;

// Qt needs this call when the resource file is linked from a static library, where its own
// registration may be dropped. The macro cannot be used inside a namespace, hence a function at
// global scope.
static void cteComponentInitResources() {
    Q_INIT_RESOURCE(cte_servicos);
}

// The list and the services receive this while the component is still being built. When the list
// is created, the event request, the voiding request and the services are still null, so its
// constructor must not reach for them.
TRUVeCTe::TRUVeCTe() {
    cteComponentInitResources();
    Configuracoes();
    FConhecimentos = std::make_unique<TConhecimentos>(this);
    FEventoCTe = std::make_unique<RUVeEventoCTe::TEventoCTe>();
    FInutCTe = std::make_unique<RUVeCTe::TinutCTe>();
    FWebServices = std::make_unique<TWebServicesCTe>(this);
}

// The pointer leads into the list's own item; do not keep it across changes to the list.
const TCTe* TRUVeCTe::PrimeiroConhecimento() const {
    return FConhecimentos->Count() > 0 ? &FConhecimentos->Items(0)->CTe() : nullptr;
}
// The printer is unlinked first, while the component is still whole, because the link has two
// sides: FRelatorio here and the component pointer held by the DACTE. The services then go before
// the documents; the two requests follow with the remaining members.
TRUVeCTe::~TRUVeCTe() {
    SetDACTE(nullptr);
    FWebServices.reset();
    FConhecimentos.reset();
}

void TRUVeCTe::SetDACTE(TRUVeCTeDACTEClass* AValue) {
    talvex::dfe::ligarRelatorio(FRelatorio, AValue, this, &TRUVeCTeDACTEClass::RUVeCTE,
                                &TRUVeCTeDACTEClass::SetRUVeCTE);
}

QString TRUVeCTe::GetNomeModeloDFe() {
    return ModeloCTeToPrefixo(Configuracoes().Geral().ModeloDF());
}

QString TRUVeCTe::GetNameSpaceURI() {
    return QLatin1String(RUVeCTe::NamespaceCTe);
}

// ---- services

QString TRUVeCTe::LocalDeContingencia(TRUVeTipoEmissao AFormaEmissao, int AUFCodigo, const QString& AUF) {
    switch (AFormaEmissao) {
    case TRUVeTipoEmissao::teSVCAN:
        return QStringLiteral("SVC-AN");
    case TRUVeTipoEmissao::teSVCRS:
        return QStringLiteral("SVC-RS");
    case TRUVeTipoEmissao::teSVCSP:
        return QStringLiteral("SVC-SP");
    case TRUVeTipoEmissao::teDPEC: {
        // The prior registration goes to the contingency authority that serves the state.
        const int c = AUFCodigo;
        // These four codes are the gaps in the ranges below: 26 lies between 21-25 and 27-29 and
        // gives SVC-RS, while 27 gives SVC-SP.
        if (c == 26 || c == 35 || c == 50 || c == 51)
            return QStringLiteral("SVC-RS");
        if ((c >= 11 && c <= 17) || (c >= 21 && c <= 25) || (c >= 27 && c <= 29) || (c >= 31 && c <= 33) ||
            (c >= 41 && c <= 43) || c == 52 || c == 53)
            return QStringLiteral("SVC-SP");
        // An unlisted code, such as 0, yields an empty place and does not fall back to AUF.
        return QString();
    }
    default:
        // Every other emission form, normal emission included, keeps the state's own services.
        return AUF;
    }
}

// Versao is output only in effect: what the caller puts in it is replaced by the settings' version
// before the lookup. URL is cleared so that an address from an earlier call cannot pass for a
// result.
void TRUVeCTe::LerServicoDeParams(TLayOutCTe LayOutServico, double& Versao, QString& URL) {
    TConfiguracoesCTe& c = Configuracoes();
    Versao = VersaoCTeToDbl(c.Geral().VersaoDF);
    URL.clear();
    const QString local =
        LocalDeContingencia(c.Geral().FormaEmissao, c.WebServices().UFCodigo(), c.WebServices().UF());
    TRUVeDFe::LerServicoDeParams(GetNomeModeloDFe(), local, c.WebServices().Ambiente,
                                 LayOutCTeToServico(LayOutServico), Versao, URL);
}

QString TRUVeCTe::LerVersaoDeParams(TLayOutCTe LayOutServico) {
    return VersaoDoServicoEmTexto(LayOutCTeToServico(LayOutServico),
                                  VersaoCTeToDbl(Configuracoes().Geral().VersaoDF));
}

// The version argument is ignored and the lookup is made with 0.
QString TRUVeCTe::GetURLConsulta(int CUF, TRUVeTipoAmbiente TipoAmbiente, double) {
    return LerURLDeParams(QStringLiteral("CTe"), RUVeDFeConversao::CodigoParaUF(CUF), TipoAmbiente,
                          QStringLiteral("URL-ConsultaCTe"), 0);
}

QString TRUVeCTe::GetURLQRCode(int CUF, TRUVeTipoAmbiente TipoAmbiente, TRUVeTipoEmissao TipoEmissao,
                               const QString& AChaveCTe, double) {
    QString url = LerURLDeParams(QStringLiteral("CTe"), RUVeDFeConversao::CodigoParaUF(CUF), TipoAmbiente,
                                 QStringLiteral("URL-QRCode"), 0);
    // Issued without the authority at hand, the key goes signed by the issuer's certificate.
    url = MontarURLQRCode(url, QStringLiteral("chCTe"), AChaveCTe, TipoAmbiente,
                          TipoEmissao == TRUVeTipoEmissao::teDPEC || TipoEmissao == TRUVeTipoEmissao::teFSDA);
    // An empty address is turned into an exception here, so the caller never receives an empty QR
    // code to print.
    if (url.isEmpty())
        throw ERUVeCTeException(QStringLiteral(
            "O QR Code do CT-e em contingência é assinado com o certificado digital do emitente, que não "
            "está carregado: informe o certificado nas configurações."));
    return url;
}

QString TRUVeCTe::GetURLQRCode(const TCTe& ACTe) {
    return GetURLQRCode(ACTe.ide->cUF, ACTe.ide->tpAmb, ACTe.ide->tpEmis, ACTe.infCTe->Id,
                        ACTe.infCTe->versao);
}

// ---- schemas

QString TRUVeCTe::ObterSchemaDoServico(const QString& NomeServico) {
    // ok separates an unknown service name from a real layout; an unknown one gives an empty
    // schema name.
    bool ok = false;
    const TLayOutCTe layout = ServicoToLayOutCTe(ok, NomeServico);
    return ok ? SchemaCTeToStr(LayOutCTeToSchema(layout)) : QString();
}

// The order of the tests decides: a text containing "<infCte" is taken as a document before
// voiding and events are looked for.
TSchemaCTe TRUVeCTe::IdentificaSchema(const QString& AXML) {
    if (AXML.contains(QLatin1String("<infCte"))) {
        static constexpr std::pair<TModeloCTe, TSchemaCTe> kSchemas[] = {
            {TModeloCTe::moGTVe, TSchemaCTe::schGTVe},
            {TModeloCTe::moCTeOS, TSchemaCTe::schCTeOS},
            {TModeloCTe::moCTeSimp, TSchemaCTe::schCTeSimp}};
        // The model comes from the settings, not from the XML. With the settings at CT-e OS, any
        // document text gives schCTeOS, so the settings must match the document being checked. A
        // model outside the table gives schCTe.
        return talvex::dfe::mapear(Configuracoes().Geral().ModeloDF(), kSchemas, TSchemaCTe::schCTe);
    }
    if (AXML.contains(QLatin1String("<infInut")))
        return TSchemaCTe::schInutCTe;
    if (!AXML.contains(QLatin1String("<infEvento")))
        return TSchemaCTe::schErro;
    const TRUVeTipoEvento tipo = talvex::dfe::evento::tipoNoTexto(&StrToTpEventoCTe, AXML);
    using E = TRUVeTipoEvento;
    // All these types share one schema. An event type missing from the list ends in schErro, so a
    // new one has to be added here too.
    for (const E e : {E::teCCe, E::teCancelamento, E::teEPEC, E::teMultiModal, E::tePrestDesacordo, E::teGTV,
                      E::teComprEntrega, E::teCancComprEntrega, E::teCancPrestDesacordo})
        if (tipo == e)
            return TSchemaCTe::schEventoCTe;
    return TSchemaCTe::schErro;
}

namespace {

// The modal groups by their element, with their schemas.
const std::pair<const char*, TSchemaCTe> kModaisCTe[] = {
    {"rodo", TSchemaCTe::schcteModalRodoviario},  {"rodoOS", TSchemaCTe::schcteModalRodoviarioOS},
    {"aereo", TSchemaCTe::schcteModalAereo},      {"aquav", TSchemaCTe::schcteModalAquaviario},
    {"duto", TSchemaCTe::schcteModalDutoviario},  {"ferrov", TSchemaCTe::schcteModalFerroviario},
    {"multimodal", TSchemaCTe::schcteMultiModal},
};

} // namespace

// Looks the schema up in the same table in the other direction, so a new modal needs only one
// entry there for both methods.
QString TRUVeCTe::GrupoDoModal(const QString& AXML) {
    return talvex::dfe::nomeNaTabela(kModaisCTe, IdentificaSchemaModal(AXML));
}

TSchemaCTe TRUVeCTe::IdentificaSchemaModal(const QString& AXML) {
    // The modal group and its element, under a prefix or none.
    static const QRegularExpression inicio(QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?infModal[\\s>]"));
    static const QRegularExpression fim(QStringLiteral("</(?:[A-Za-z_][\\w.-]*:)?infModal\\s*>"));
    const QRegularExpressionMatch i = inicio.match(AXML);
    // The closing tag is sought from the opening one onwards, and only the text between them is
    // searched, so an element of the same name elsewhere in the document is not taken for the
    // modal. If either tag is missing the text stays empty and the result is schErro.
    const QRegularExpressionMatch f =
        i.hasMatch() ? fim.match(AXML, i.capturedStart()) : QRegularExpressionMatch();
    const QString modal = f.hasMatch()
                              ? AXML.mid(i.capturedStart(), f.capturedStart() - i.capturedStart()).trimmed()
                              : QString();
    // A name followed by a blank or the tag's end, so that "rodo" does not take "rodoOS".
    for (const auto& [tag, schema] : kModaisCTe)
        if (modal.contains(QRegularExpression(
                QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?%1[\\s>]").arg(QLatin1String(tag)))))
            return schema;
    return TSchemaCTe::schErro;
}

TSchemaCTe TRUVeCTe::IdentificaSchemaEvento(const QString&) {
    return TSchemaCTe::schErro;
}

QString TRUVeCTe::GerarNomeArqSchema(TLayOutCTe ALayOut, double VersaoServico) {
    return ArquivoDeSchemaDoServico(LayOutCTeToServico(ALayOut), VersaoServico);
}

// The schema follows the modal group found in the XML itself, while the version is the caller's.
QString TRUVeCTe::GerarNomeArqSchemaModal(const QString& AXML, double VersaoServico) {
    return ArquivoDeSchemaNaVersao(SchemaCTeToStr(IdentificaSchemaModal(AXML)), VersaoServico);
}

QString TRUVeCTe::GerarNomeArqSchemaEvento(TSchemaCTe ASchemaEventoCTe, double VersaoServico) {
    return ArquivoDeSchemaNaVersao(SchemaCTeToStr(ASchemaEventoCTe), VersaoServico);
}

// ---- contingency key

namespace {

// Modulo 11 check digit over the first 35 characters, with weights running 2 to 9 and round again
// from the right. A text that is too short or holds a non-digit gives 0, which cannot be told from
// a genuine 0.
int digitoChaveContingencia(const QString& chave) {
    static const QLatin1String pesos("43298765432987654329876543298765432");
    if (chave.size() < pesos.size())
        return 0;
    int soma = 0;
    for (qsizetype i = 0; i < pesos.size(); ++i) {
        if (!chave.at(i).isDigit())
            return 0;
        soma += chave.at(i).digitValue() * (pesos[i].toLatin1() - '0');
    }
    const int resto = soma % 11;
    // A remainder of 0 or 1 would give 11 or 10, which do not fit one digit, so both become 0. A
    // sum of 24 leaves 2 and gives 9; a sum of 23 leaves 1 and gives 0.
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

// Fixed widths make up the key: 2 for the state, 1 for the emission form, 14 for the taker's
// number, 14 for the value, 1 and 1 for the tax flags, 2 for the day, which is 35, plus the check
// digit. A part that comes out shorter shifts all that follows and leaves the check digit at 0.
QString TRUVeCTe::GerarChaveContingencia(const TCTe& ACTe) {
    const RUVeCTe::TIde& ide = *ACTe.ide;
    // The taker: the CT-e OS's own; a taker outside the parties; or the party ide names.
    const QString* documento = nullptr;
    // Both pointers look into ACTe and are set together, or both stay null.
    const RUVeCTe::TEndereco* endereco = nullptr;
    if (ide.modelo == 67) {
        documento = &ACTe.toma->CNPJCPF;
        endereco = &*ACTe.toma->enderToma;
    } else if (!ide.toma4->CNPJCPF.isEmpty()) {
        documento = &ide.toma4->CNPJCPF;
        endereco = &*ide.toma4->enderToma;
    } else {
        switch (ide.toma03->Toma) {
        case TCTeTomador::tmRemetente:
            documento = &ACTe.rem->CNPJCPF;
            endereco = &*ACTe.rem->enderReme;
            break;
        case TCTeTomador::tmExpedidor:
            documento = &ACTe.exped->CNPJCPF;
            endereco = &*ACTe.exped->enderExped;
            break;
        case TCTeTomador::tmRecebedor:
            documento = &ACTe.receb->CNPJCPF;
            endereco = &*ACTe.receb->enderReceb;
            break;
        case TCTeTomador::tmDestinatario:
            documento = &ACTe.dest->CNPJCPF;
            endereco = &*ACTe.dest->enderDest;
            break;
        // With no taker found, the state and the number, 16 digits, are left out: 19 remain, and
        // with the check digit the key has 20.
        default:
            break;
        }
    }
    QString chave;
    const bool exterior = endereco && endereco->UF == QLatin1String("EX");
    // The state is the first two digits of the municipality code: 3550308 gives 35. A foreign
    // taker gets 99 here and fourteen zeros as its number, whatever the document holds.
    if (endereco)
        chave = exterior ? QStringLiteral("99") : QString::number(endereco->cMun).left(2);
    switch (ide.tpEmis) {
    case TRUVeTipoEmissao::teContingencia:
    case TRUVeTipoEmissao::teDPEC:
        chave += QLatin1Char('2');
        break;
    case TRUVeTipoEmissao::teFSDA:
        chave += QLatin1Char('5');
        break;
    default:
        chave += QLatin1Char('0');
    }
    // The taker's number as its digits: punctuation would spoil the check digit.
    if (documento)
        chave += exterior ? QString(14, QLatin1Char('0'))
                          : talvex::dfe::padLeft(talvex::dfe::onlyDigits(*documento).left(14), 14);
    // The value in cents, rounded half to even as the two-decimal text is.
    const qint64 raw = ACTe.vPrest->vTPrest.raw();
    // The raw amount counts ten-thousandths. 12.3450 is 123450: 1234 cents and a remainder of 50,
    // and as 1234 is even it stays. 12.3550 gives 1235, which is odd, and becomes 1236. A
    // remainder of 51 rounds up in either case.
    qint64 centavos = raw / 100;
    const qint64 resto = raw % 100;
    if (resto > 50 || (resto == 50 && (centavos % 2) != 0))
        ++centavos;
    chave += talvex::dfe::padLeft(QString::number(centavos), 14);
    const RUVeCTe::TICMS& icms = *ACTe.imp->ICMS;
    // Each flag is 1 for a nonzero amount and 2 for zero, the first from ICMS00 and the second
    // from ICMSOutraUF; a group left unfilled therefore counts as 2.
    chave += icms.ICMS00->vICMS.raw() != 0 ? QLatin1Char('1') : QLatin1Char('2');
    chave += icms.ICMSOutraUF->vICMSOutraUF.raw() != 0 ? QLatin1Char('1') : QLatin1Char('2');
    // Two digits, so the fifth is "05" and the width holds. An invalid issue date gives an empty
    // text and so a short key.
    chave += ide.dhEmi.toString(QStringLiteral("dd"));
    // Must stay last, since the digit covers everything appended before it.
    return chave + QString::number(digitoChaveContingencia(chave));
}
