/*
 * Builds the component with the parts it owns and turns its settings into service versions,
 * endpoints and schema file names. Versions have two forms: whole hundredths towards the callers
 * and a double towards the service table, with versaoInteira and versaoTexto converting between
 * them. The security-code operation and the print methods report failure through GerarException,
 * which can return when a log handler takes the error, so the code after it still has to cope with
 * the failure.
 */
#include "fiscal/nfe/nfe_component.h"

#include "fiscal/dfe/componente_util.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/inut_nfe.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_csc.h"
#include "fiscal/nfe/notas_fiscais.h"

#include <QtCore/qglobal.h>

#include <cmath>

using namespace RUVeNFeConversao;

static void nfeComponentInitResources() {
    // The macro has to be used outside any namespace, which is why this is a global function. It
    // registers the resource explicitly, as Qt needs when resources are linked in from a static
    // library.
    Q_INIT_RESOURCE(nfe_servicos);
}

namespace talvex::nfe {

QString versaoTexto(int AVersao) {
    // The remainder is filled to two places: 400 gives "4.00", 310 gives "3.10" and 101 gives
    // "1.01". Without the fill, 101 would read "1.1".
    return QStringLiteral("%1.%2").arg(AVersao / 100).arg(AVersao % 100, 2, 10, QLatin1Char('0'));
}

int versaoInteira(double AVersao) {
    // Rounded, not truncated, because a decimal fraction is seldom exact in a double: 4.35 * 100
    // comes out just under 435, and a plain cast would give 434.
    return int(std::lround(AVersao * 100));
}

} // namespace talvex::nfe

TRUVeNFe::TRUVeNFe() {
    // Runs before the settings and the parts are created, so the resource is registered by the
    // time any of them could ask for it.
    nfeComponentInitResources();
    Configuracoes();
    // The document list, the correction letters, the event batch, the voiding record and, last, the
    // web-service holder (whose operations refer to the list and the batch) are created here, in that order.
    FNotasFiscais = std::make_unique<TNotasFiscais>(this);
    FCartaCorrecao = std::make_unique<RUVeEventoNFe::TCartaCorrecao>();
    FEventoNFe = std::make_unique<RUVeEventoNFe::TEventoNFe>();
    FInutNFe = std::make_unique<TinutNFe>();
    FWebServices = std::make_unique<TWebServices>(this);
}

TRUVeNFe::~TRUVeNFe() {
    FNotasFiscais.reset();
    FCartaCorrecao.reset();
    FEventoNFe.reset();
    FInutNFe.reset();
    FWebServices.reset();
    // A linked report belongs to someone else, so it is unlinked here and not deleted.
    SetDANFE(nullptr);
}

void TRUVeNFe::SetDANFE(TRUVeDFeDANFeReport* Value) {
    // The helper receives both ends of the link: this component's pointer to the report, and the
    // report's getter and setter for its component.
    talvex::dfe::ligarRelatorio(FRelatorio, Value, this, &TRUVeDFeDANFeReport::RUVeNFe,
                                &TRUVeDFeDANFeReport::SetRUVeNFe);
}

QString TRUVeNFe::GetNomeModeloDFe() {
    return ModeloDFToPrefixo(Configuracoes().Geral().ModeloDF());
}

QString TRUVeNFe::GetNameSpaceURI() {
    return QString::fromLatin1(talvex::nfe::layout::Namespace);
}

bool TRUVeNFe::EhAutorizacao(TDFeVersaoDF AVersao, TDFeModeloDF AModelo, int AUFCodigo) {
    // Relies on the enumeration listing the versions in ascending order.
    if (AVersao < TDFeVersaoDF::ve310)
        return false;
    // Amazonas took NFC-e batches through the older reception service at layout 3.10.
    return !(AVersao == TDFeVersaoDF::ve310 && AModelo == TDFeModeloDF::moNFCe && AUFCodigo == 13);
}

// Looks for opening tags in the text without parsing it. The first match wins, so the order of the
// tests matters when a text holds several of them. The tags are compared without a namespace
// prefix, and a text with none of them counts as an NF-e.
TSchemaNFe TRUVeNFe::IdentificaSchema(const QString& AXML) {
    if (AXML.contains(QLatin1String("<infNFe")))
        return TSchemaNFe::schNfe;
    if (AXML.contains(QLatin1String("<infCanc")))
        return TSchemaNFe::schcancNFe;
    if (AXML.contains(QLatin1String("<infInut")))
        return TSchemaNFe::schInutNFe;
    if (AXML.contains(QLatin1String("<infEvento"))) {
        const QLatin1String abre("<tpEvento>");
        const qsizetype i = AXML.indexOf(abre);
        QString codigo;
        if (i >= 0) {
            const qsizetype ini = i + abre.size();
            const qsizetype fim = AXML.indexOf(QLatin1String("</tpEvento>"), ini);
            // With no closing tag the rest of the text is taken, which then matches a code only if
            // nothing but spaces follows it.
            codigo = (fim >= 0 ? AXML.mid(ini, fim - ini) : AXML.mid(ini)).trimmed();
        }
        if (codigo == QLatin1String("110111"))
            return TSchemaNFe::schEnvEventoCancNFe;
        if (codigo == QLatin1String("210200") || codigo == QLatin1String("210210") ||
            codigo == QLatin1String("210220") || codigo == QLatin1String("210240"))
            return TSchemaNFe::schEnvConfRecebto;
        if (codigo == QLatin1String("110140"))
            return TSchemaNFe::schEnvEPEC;
        // Every other event type ends here, as does an event whose type was not found: 110110 and
        // an empty code both give schEnvCCe.
        return TSchemaNFe::schEnvCCe;
    }
    return TSchemaNFe::schNfe;
}

QString TRUVeNFe::ObterSchemaDoServico(const QString& NomeServico) {
    bool ok = false;
    const TLayOut layout = ServicoToLayOut(ok, NomeServico);
    // A service name that the conversion does not know gives an empty string, not the schema of
    // some default layout.
    return ok ? SchemaNFeToStr(LayOutToSchema(layout)) : QString();
}

QString TRUVeNFe::GerarNomeArqSchema(TLayOut ALayOut, int VersaoServico) {
    // Divided by 100.0 so that the decimals survive: 310 becomes 3.1, where an integer division
    // would give 3.
    return ArquivoDeSchemaDoServico(LayOutToServico(ALayOut), VersaoServico / 100.0);
}

QString TRUVeNFe::GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, int VersaoServico) {
    // Zero stands for no version and gives an empty name, so the caller must test for that before
    // opening a file.
    if (VersaoServico == 0)
        return QString();
    QString pasta = Configuracoes().Arquivos().PathSchemas();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    QString nome = SchemaEventoToStr(ASchemaEventoNFe);
    // Only this event has a schema for each document model, so the model's prefix becomes part of
    // the name. Version 100 then ends the name in "_v1.00.xsd".
    if (ASchemaEventoNFe == TSchemaNFe::schEnvEPEC)
        nome += GetNomeModeloDFe();
    return pasta + nome + QStringLiteral("_v") + talvex::nfe::versaoTexto(VersaoServico) +
           QStringLiteral(".xsd");
}

QString TRUVeNFe::LerVersaoDeParams(TLayOut LayOutServico) {
    const double v =
        LerVersaoDoServico(LayOutToServico(LayOutServico), VersaoDFToDbl(Configuracoes().Geral().VersaoDF()));
    return talvex::nfe::versaoTexto(talvex::nfe::versaoInteira(v));
}

void TRUVeNFe::LerServicoDeParams(TLayOut LayOutServico, int& Versao, QString& URL, QString& Servico,
                                  QString& SoapAction) {
    TConfiguracoesNFe& c = Configuracoes();
    QString autorizador = c.WebServices().UF();
    // In the two SVC contingency forms the authority replaces the configured state; the other
    // forms keep the state.
    if (c.Geral().FormaEmissao == TRUVeTipoEmissao::teSVCAN)
        autorizador = QStringLiteral("SVC-AN");
    else if (c.Geral().FormaEmissao == TRUVeTipoEmissao::teSVCRS)
        autorizador = QStringLiteral("SVC-RS");
    double versao = VersaoDFToDbl(c.Geral().VersaoDF());
    // Emptied before the lookup, so an endpoint left in the caller's variables by an earlier call
    // cannot pass for the result of this one.
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    TRUVeDFe::LerServicoDeParams(GetNomeModeloDFe(), autorizador, c.WebServices().Ambiente,
                                 LayOutToServico(LayOutServico), versao, URL, Servico, SoapAction);
    // The version is read back after the lookup. The value the caller had in Versao is never used
    // as input.
    Versao = talvex::nfe::versaoInteira(versao);
}

bool TRUVeNFe::AdministrarCSC(const QString& ARaizCNPJ, TDFeIndOperacao AIndOP, int AIdCSC,
                              const QString& ACodigoCSC) {
    // The operation object belongs to the web-service holder and is reused, so all four inputs are
    // set on each call and none is left over from the last one.
    TAdministrarCSCNFCe& op = FWebServices->AdministrarCSCNFCe();
    op.RaizCNPJ = ARaizCNPJ;
    op.indOP = AIndOP;
    op.idCsc = AIdCSC;
    op.codigoCsc = ACodigoCSC;
    const bool resultado = op.Executar();
    if (!resultado)
        GerarException(op.Msg);
    // Reached with false when GerarException returned instead of throwing.
    return resultado;
}

// Null when the log handler took the error: there is nothing to print with.
TRUVeDFeDANFeReport* TRUVeNFe::danfeAssociado() {
    if (!FRelatorio)
        GerarException(QStringLiteral("Componente DANFE não associado."));
    return FRelatorio;
}

void TRUVeNFe::ImprimirEvento() {
    if (TRUVeDFeDANFeReport* d = danfeAssociado())
        d->ImprimirEVENTO(nullptr);
}

void TRUVeNFe::ImprimirEventoPDF() {
    if (TRUVeDFeDANFeReport* d = danfeAssociado())
        d->ImprimirEVENTOPDF();
}

void TRUVeNFe::ImprimirInutilizacao() {
    if (TRUVeDFeDANFeReport* d = danfeAssociado())
        d->ImprimirINUTILIZACAO(nullptr);
}

void TRUVeNFe::ImprimirInutilizacaoPDF() {
    if (TRUVeDFeDANFeReport* d = danfeAssociado())
        d->ImprimirINUTILIZACAOPDF(nullptr);
}
