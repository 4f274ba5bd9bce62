/*
 * Adapts the ABRASF family to the Fiorilli 2.00 service: the field positions of the RPS, the login
 * sent with each operation of the table, the repair of answers, and the batch number. On emission
 * the number is normalised before the family builds the message, and a bad one stops it there. The
 * web client then appends the login to the finished message, so the login is never part of what
 * the provider prepares. Answers are repaired as text before the SOAP base handles them.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_fiorilli.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// Only the text is escaped, so the name has to be a valid tag already. A password "a&b" travels as
// "a&amp;b".
QString elemento(const char* nome, const QString& texto) {
    const QString e = QLatin1String(nome);
    return QLatin1Char('<') + e + QLatin1Char('>') + EscaparTextoXml(texto) + QStringLiteral("</") + e +
           QLatin1Char('>');
}

} // namespace

void TNFSeW_Fiorilli200::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoCompetencia = TRUVeTipoCampo::tcDat;
    NrOcorrCodigoPaisTomador = 0;
    NrOcorrCodigoNBS = -1;
    // The occurrence -1 switches a field's place off and 1 switches it on. The two lines go
    // together: with both places on, each field would be written twice.
    NrOcorrDiscriminacao_1 = NrOcorrCodigoMunic_1 = -1;
    NrOcorrDiscriminacao_2 = NrOcorrCodigoMunic_2 = 1;
}

// When the configuration is not an NFSe one the cast gives null, and both elements are still
// written, empty.
QString TRUVeNFSeXWebserviceFiorilli200::DadosUsuario() const {
    const auto* c = dynamic_cast<const TConfiguracoesNFSe*>(FPConfiguracoes);
    return elemento("username", c ? c->Geral().Emitente.WSUser : QString()) +
           elemento("password", c ? c->Geral().Emitente.WSSenha : QString());
}

// The lookahead leaves decimal, hexadecimal and named references alone, so they are not escaped
// twice: "A & B &amp; &#38;" becomes "A &amp; B &amp; &#38;".
QString TRUVeNFSeXWebserviceFiorilli200::EscaparEComercialSolto(const QString& t) {
    static const QRegularExpression solto(QStringLiteral("&(?!#[0-9]+;|#x[0-9A-Fa-f]+;|[A-Za-z][\\w.-]*;)"));
    QString r = t;
    return r.replace(solto, QStringLiteral("&amp;"));
}

QString TRUVeNFSeXWebserviceFiorilli200::TratarXmlRetornado(const QString& aXML) {
    // The city's bare "&" (a text it did not escape) is read as the character it is; the references it
    // wrote stay references.
    return TRUVeNFSeXWebserviceSoap11::TratarXmlRetornado(EscaparEComercialSolto(aXML));
}

QString TRUVeNFSeXWebserviceFiorilli200::Operar(TMetodo M, const char* ANome, const QString& ACabecalho,
                                                const QString& AMSG) {
    // A method with no line in the table goes to the base as it came, without the login.
    const TOperacaoCliente* l = Tabela()->Linha(M);
    if (!l)
        return TRUVeNFSeXWebserviceSoap11::Operar(M, ANome, ACabecalho, AMSG);
    // The login follows the message as sibling elements, outside it and so outside any signature
    // the message carries.
    return ExecutarOperacao(*l, ACabecalho, AMSG + DadosUsuario());
}

namespace providers {

void TRUVeNFSeProviderFiorilli200::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    // The value is four characters, a backslash, "s", a backslash and "n", not a real line break.
    g.QuebradeLinha = QStringLiteral("\\s\\n");
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    g.Autenticacao().RequerLogin = true;
    // The user's signing choice, or the city's "NaoAssinar", keeps the family's settings.
    TConfigAssinar& s = ConfigAssinar;
    if (s.Assinaturas == TAssinaturas::taConfigProvedor &&
        !g.Params().ParamTemValor(QStringLiteral("Assinar"), QStringLiteral("NaoAssinar")))
        s.Rps = s.LoteRps = s.CancelarNFSe = s.RpsGerarNFSe = s.RpsSubstituirNFSe = s.SubstituirNFSe = true;
    // The vendor's ABRASF 2.01 package, in the family's namespace.
    DefinirTodosSchemas(QStringLiteral("nfse_v201.xsd"));
}

// The number is changed only on success. The loop stops before the last digit, so "00120" gives
// "120" and "000" gives "0"; an empty number passes and stays empty.
bool TRUVeNFSeProviderFiorilli200::NormalizarNumeroLote(QString& n) {
    const QString t = n.trimmed();
    static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
    if (!digitos.match(t).hasMatch())
        return false;
    int i = 0;
    while (i < t.size() - 1 && t.at(i) == QLatin1Char('0'))
        ++i;
    n = t.mid(i);
    return true;
}

void TRUVeNFSeProviderFiorilli200::PrepararEmite(TNFSeEmiteResponse& R) {
    // Kept for the error text, so that it quotes the number as it was given.
    const QString dado = R.NumeroLote;
    if (!NormalizarNumeroLote(R.NumeroLote)) {
        AdicionarErro(
            R, QStringLiteral("X111"),
            QStringLiteral("Número do Lote inválido: \"%1\"; o provedor aceita só números.").arg(dado));
        return;
    }
    TRUVeNFSeProviderABRASFv2::PrepararEmite(R);
}

} // namespace providers

} // namespace talvex::nfse
