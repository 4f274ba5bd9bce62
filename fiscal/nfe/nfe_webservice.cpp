/*
 * Supplies the steps that NF-e and NFC-e service calls share, and the issuer's clock time.
 * PrepararServico saves the SSL type and SOAP header element, DefinirURL finds the endpoint,
 * EnviarDados picks the transport or the integrator, and FinalizarServico restores what was saved,
 * so it must follow a preparation. Endpoint lookups depend on the component's shared
 * configuration, which LerEnderecoDoModelo changes for the length of one lookup.
 */
#include "fiscal/nfe/nfe_webservice.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/integrador.h"
#include "fiscal/nfe/nfe_component.h"
#include "platform/base/ini_file.h"
#include "platform/net/ssl.h"

#include <QRegularExpression>
#include <QUrl>

using namespace RUVeNFeConversao;

namespace talvex::nfe {

namespace {

// Finds the month's first Sunday, then adds whole weeks. October 2017 began on a Sunday, so n = 3
// gives 1 + 14 = the 15th. n counts from 1.
QDate domingoNumero(int ano, int mes, int n) {
    QDate d(ano, mes, 1);
    while (d.dayOfWeek() != Qt::Sunday)
        d = d.addDays(1);
    return d.addDays(7 * (n - 1));
}

// Gregorian Easter by integer arithmetic alone; the divisions must stay truncating. For 2018, h =
// 10, l = 0 and m = 0, so 124 / 31 = 4 and 124 % 31 + 1 = 1: April 1st.
QDate pascoa(int ano) {
    const int a = ano % 19, b = ano / 100, c = ano % 100, d = b / 4, e = b % 4, f = (b + 8) / 25,
              g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4,
              l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int mes = (h + l - 7 * m + 114) / 31, dia = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(ano, mes, dia);
}

QDate inicioVerao(int ano) {
    return ano >= 2018 ? domingoNumero(ano, 11, 1) : domingoNumero(ano, 10, 3);
}

// Carnival Sunday falls 49 days before Easter. In 2015 Easter was April 5th, which gives February
// 15th, also the third Sunday, so the end moves to the 22nd.
QDate fimVerao(int ano) {
    const QDate fim = domingoNumero(ano, 2, 3);
    return fim == pascoa(ano).addDays(-49) ? fim.addDays(7) : fim;
}

} // namespace

bool horarioDeVerao(const QString& AUF, const QDate& AData) {
    static const QStringList estados = {"MT", "MS", "GO", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "DF"};
    if (!AData.isValid() || AData.year() >= 2019 || !estados.contains(AUF.trimmed().toUpper()))
        return false;
    // The season spans the turn of the year, so a date belongs to it either after this year's
    // start or before this year's end; hence "or". The start day is included, the end day is not.
    return AData >= inicioVerao(AData.year()) || AData < fimVerao(AData.year());
}

QString relogioDoEmitente(const QDateTime& AInstante, const QString& AUF, const TTimeZoneConf& AConf) {
    const QString formato = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    if (!AInstante.isValid())
        return QString();
    if (AInstante.timeSpec() == Qt::LocalTime)
        return AInstante.toString(formato);
    // Works on a copy, so the caller's settings stay untouched. Every mode except manual is
    // replaced by tzPCN, which makes the offset depend on the state and not on the machine.
    TTimeZoneConf zona = AConf;
    if (zona.ModoDeteccao != TTimeZoneModoDeteccao::tzManual)
        zona.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
    static const QRegularExpression re(QStringLiteral("^([+-])(\\d{2}):?(\\d{2})$"));
    const QRegularExpressionMatch m = re.match(RUVeDFeUtil::TimeZoneOffset(zona, AUF, AInstante));
    // Used when the offset text does not match the pattern. A match such as "-04:00" gives (4 * 60
    // + 0) * 60 = 14400, then -14400 for the sign.
    int segundos = -3 * 3600;
    if (m.hasMatch()) {
        segundos = (m.captured(2).toInt() * 60 + m.captured(3).toInt()) * 60;
        if (m.captured(1) == QLatin1String("-"))
            segundos = -segundos;
    }
    return AInstante.toOffsetFromUtc(segundos).toString(formato);
}

} // namespace talvex::nfe

TNFeWebService::TNFeWebService(TRUVeNFe* AOwner, const Identidade& AIdentidade)
    : WebServiceDaFamilia(AOwner, AIdentidade, "nfe") {}

TDFeVersaoDF TNFeWebService::VersaoDF() const {
    return ConfiguracoesDaFamilia().Geral().VersaoDF();
}

TDFeModeloDF TNFeWebService::ModeloDaChave(const QString& AChave) const {
    const QString chave = AChave.trimmed();
    if (!chave.isEmpty()) {
        // Position 20 counts from zero. A key too short to reach it yields empty text and, like
        // any other model code, falls through to the configured model.
        const QString modelo = chave.mid(20, 2);
        if (modelo == QLatin1String("55"))
            return TDFeModeloDF::moNFe;
        if (modelo == QLatin1String("65"))
            return TDFeModeloDF::moNFCe;
    }
    return ConfiguracoesDaFamilia().Geral().ModeloDF();
}

void TNFeWebService::PrepararServico() {
    TDFeWebService::PrepararServico();
    // Both values are saved before the header is cleared below, because FinalizarServico puts them
    // back.
    FOldSSLType = SSL().SSLType;
    FOldHeaderElement = HeaderElement;
    // Layout-4.00 requests carry no SOAP header.
    if (VersaoDF() > TDFeVersaoDF::ve310)
        HeaderElement.clear();
    Dono()->SetStatus(FPStatus);
}

// LerEndereco takes the table section from the configured model, so that model is switched for the
// lookup and put back on success and on failure alike. Contingency is off here, so the emission
// form does not replace the state.
void TNFeWebService::LerEnderecoDoModelo(TDFeModeloDF AModelo, const QString& AUF) {
    TGeralConfNFe& g = ConfiguracoesDaFamilia().Geral();
    const TDFeModeloDF antes = g.ModeloDF();
    g.SetModeloDF(AModelo);
    try {
        LerEndereco(AUF, false);
    } catch (...) {
        g.SetModeloDF(antes);
        throw;
    }
    g.SetModeloDF(antes);
}

void TNFeWebService::LerEndereco(const QString& AUF, bool AContingencia) {
    TConfiguracoesNFe& c = ConfiguracoesDaFamilia();
    QString autorizador = AUF.isEmpty() ? c.WebServices().UF() : AUF;
    // In contingency the SVC authority wins even over a state passed in; with other emission forms
    // the state stays.
    if (AContingencia && c.Geral().FormaEmissao == TRUVeTipoEmissao::teSVCAN)
        autorizador = QStringLiteral("SVC-AN");
    else if (AContingencia && c.Geral().FormaEmissao == TRUVeTipoEmissao::teSVCRS)
        autorizador = QStringLiteral("SVC-RS");
    // A table without an address for it ends the call here, through the log handler.
    const double versao = LerDaTabela(Dono()->GetNomeModeloDFe(), autorizador, c.WebServices().Ambiente,
                                      LayOutToServico(FPLayout), VersaoDFToDbl(VersaoDF()), true);
    // Taken from the version the table lookup returned, which need not equal the configured one
    // that was asked for.
    VersaoServico = talvex::nfe::versaoTexto(talvex::nfe::versaoInteira(versao));
}

// Clears the results of an earlier call first, so a failed lookup cannot leave an old address in
// place.
void TNFeWebService::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    LerEndereco(QString(), true);
}

void TNFeWebService::DefinirParametrosIntegrador() {
    TDFeWebService::DefinirParametrosIntegrador();
    if (TRUVeIntegrador* integrador = FPDFeOwner->Integrador())
        integrador->NomeComponente = Dono()->GetNomeModeloDFe().toUpper();
}

void TNFeWebService::DefinirMetodoIntegrador(const QString& AMetodo) {
    TRUVeIntegrador* integrador = FPDFeOwner->Integrador();
    if (!integrador)
        return;
    integrador->Parametros.SetValues(QStringLiteral("versaoDados"), VersaoDFToStr(VersaoDF()));
    integrador->SetNomeMetodo(AMetodo, ConfiguracoesDaFamilia().WebServices().AmbienteCodigo() == 2);
}

void TNFeWebService::EnviarDados() {
    TRUVeIntegrador* integrador = FPDFeOwner->Integrador();
    // NF-e (model 55) always goes through the transport; only NFC-e goes through the integrator.
    if (!integrador || ConfiguracoesDaFamilia().Geral().ModeloDF() != TDFeModeloDF::moNFe) {
        TDFeWebService::EnviarDados();
        return;
    }
    // With the integrator detached, the base class sends through the transport. The saved pointer
    // is put back even when sending throws, otherwise later NFC-e calls would find no integrator.
    FPDFeOwner->SetIntegrador(nullptr);
    try {
        TDFeWebService::EnviarDados();
    } catch (...) {
        FPDFeOwner->SetIntegrador(integrador);
        throw;
    }
    FPDFeOwner->SetIntegrador(integrador);
}

void TNFeWebService::FinalizarServico() {
    SSL().SSLType = FOldSSLType;
    HeaderElement = FOldHeaderElement;
    Dono()->SetStatus(TStatusRUVeNFe::stIdle);
}

bool TNFeWebService::EnderecoSVRS(const QString& AURL) {
    const QString host = QUrl(AURL).host();
    // Text without a host, such as a bare path, cannot match any entry.
    if (host.isEmpty())
        return false;
    TMemIniFile& ini = Dono()->IniParams();
    for (const QString& secao : ini.ReadSections()) {
        if (!secao.contains(QLatin1String("_SVRS_"), Qt::CaseInsensitive))
            continue;
        for (const QString& linha : ini.ReadSectionValues(secao)) {
            // Takes everything after the first "=", so an address that itself contains "=" stays
            // whole. Entries that are not http or https addresses are passed over below.
            const QUrl u(linha.section(QLatin1Char('='), 1));
            if (u.scheme().startsWith(QLatin1String("http")) &&
                u.host().compare(host, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}
