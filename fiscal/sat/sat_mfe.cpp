/*
 * Carries the SAT commands to the integrator as a method name with named text parameters. Each
 * device method builds its list and hands it to comando, which fills the shared client, sends it
 * and encodes the answer in the code page the component is set to read. Validator messages take
 * another path: noQuadro runs them inside the owner's command frame and gives back an answer
 * object instead of bytes. The client belongs to the owner and is only borrowed, so its session
 * and log handlers are replaced at construction and put back at destruction.
 */
#include "fiscal/sat/sat_mfe.h"

#include "fiscal/dfe/integrador_vfpe.h"
#include "fiscal/sat/sat.h"
#include "platform/base/text_codec.h"
#include "platform/base/text_utils.h"

#include <QRegularExpression>

using talvex::dfe::ParametrosIntegrador;

namespace {

const QString kComponenteMFe = QStringLiteral("MF-e");

QString numero(int n) {
    return QString::number(n);
}

// Texts the component gave in the system's code page.
QString ansi(const QByteArray& b) {
    return DecodeWin1252(b);
}

// An XML for a CDATA parameter, on one line: no line breaks, one space where there were more, no space
// between tags. The bytes are the UTF-8 the component made.
QString cdata(const QByteArray& xmlUtf8, const QString& final = QString()) {
    // The order matters. For a line break and a two-space indent between tags, the break goes
    // first, the two spaces then become one, and that single space is dropped last; matching the
    // tags earlier would miss the indent. A break is removed, not turned into a space.
    QString t = QString::fromUtf8(xmlUtf8);
    static const QRegularExpression quebras(QStringLiteral("\r\n|\r|\n"));
    static const QRegularExpression espacos(QStringLiteral(" {2,}"));
    t.remove(quebras);
    t.replace(espacos, QStringLiteral(" "));
    t.replace(QLatin1String("> <"), QLatin1String("><"));
    // The suffix goes inside the CDATA section, after the cleaned text, and does not pass through
    // the replacements above.
    return QStringLiteral("<![CDATA[") + t + final + QStringLiteral("]]>");
}

} // namespace

TRUVeSATMFe_integrador_XML::TRUVeSATMFe_integrador_XML(TRUVeSAT& AOwner)
    : TRUVeSATClass(AOwner), FIntegrador([&]() -> TRUVeIntegrador& {
          // The member is a reference and has to be bound in the initializer list, so the check
          // runs there. When it throws, no handler has been changed yet and there is nothing to
          // give back.
          if (!AOwner.Integrador())
              throw ERUVeSATErro(QStringLiteral("Componente RUVeIntegrador não atribuido a RUVeSAT"));
          return *AOwner.Integrador();
      }()) {
    FModeloStr = QStringLiteral("MFe_Integrador_XML");
    // Saved before the assignments below overwrite them; the destructor has no other source for
    // them.
    FSessaoAnterior = FIntegrador.OnGetNumeroSessao;
    FLogAnterior = FIntegrador.OnGravarLog;
    // The integrator's session is the SAT command's, and its lines go to the SAT log.
    FIntegrador.OnGetNumeroSessao = [this](int& n) { n = Owner().numeroSessao(); };
    // Both handlers capture this, so they may not stay in the client after the driver is gone.
    // Marking the line as handled tells the client that the owner has taken it.
    FIntegrador.OnGravarLog = [this](const QString& linha, bool& tratado) {
        Owner().DoLog(linha);
        tratado = true;
    };
}

TRUVeSATMFe_integrador_XML::~TRUVeSATMFe_integrador_XML() {
    // The client must outlive the driver. Drivers sharing one client have to end in the reverse
    // order of their creation, since each puts back the handlers it found.
    FIntegrador.OnGetNumeroSessao = FSessaoAnterior;
    FIntegrador.OnGravarLog = FLogAnterior;
}

QString TRUVeSATMFe_integrador_XML::codigo() const {
    // Asked of the owner for every command, not kept here, so a code changed in the owner holds
    // from the next command on.
    return Owner().codigoDeAtivacao();
}

QByteArray TRUVeSATMFe_integrador_XML::comando(const QString& metodo,
                                               const ParametrosIntegrador& parametros) {
    // The client is shared by all commands: it is cleared first, so that no parameter of the
    // previous command goes along with this one.
    FIntegrador.Clear();
    FIntegrador.NomeComponente = kComponenteMFe;
    FIntegrador.SetNomeMetodo(metodo);
    for (const auto& [nome, valor] : parametros)
        FIntegrador.Parametros.SetValues(nome, valor);
    const QString r = FIntegrador.Enviar(true);
    // The component reads the line in its code page, as a library's.
    return Owner().Config().EhUTF8() ? r.toUtf8() : EncodeWin1252(r);
}

QByteArray TRUVeSATMFe_integrador_XML::AssociarAssinatura(const QByteArray& CNPJvalue,
                                                          const QByteArray& assinaturaCNPJs) {
    // The arguments come as bytes in the system's code page, while the client takes Unicode text;
    // hence ansi around each of them.
    return comando(QStringLiteral("AssociarAssinatura"),
                   {{QStringLiteral("codigoDeAtivacao"), codigo()},
                    {QStringLiteral("cnpjValue"), ansi(CNPJvalue)},
                    {QStringLiteral("assinaturaCNPJs"), ansi(assinaturaCNPJs)}});
}

QByteArray TRUVeSATMFe_integrador_XML::AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF) {
    // The integrator's name for the command differs from the method's: the SAT suffix becomes MFe,
    // here and in the update, block, unblock and query commands.
    return comando(QStringLiteral("AtivarMFe"), {{QStringLiteral("subComando"), numero(subComando)},
                                                 {QStringLiteral("codigoDeAtivacao"), codigo()},
                                                 {QStringLiteral("CNPJ"), ansi(CNPJ)},
                                                 {QStringLiteral("cUF"), numero(cUF)}});
}

QByteArray TRUVeSATMFe_integrador_XML::AtualizarSoftwareSAT() {
    return comando(QStringLiteral("AtualizarSoftwareMFe"), {{QStringLiteral("codigoDeAtivacao"), codigo()}});
}

QByteArray TRUVeSATMFe_integrador_XML::BloquearSAT() {
    return comando(QStringLiteral("BloquearMFe"), {{QStringLiteral("codigoDeAtivacao"), codigo()}});
}

QByteArray TRUVeSATMFe_integrador_XML::CancelarUltimaVenda(const QByteArray& chave,
                                                           const QByteArray& dadosCancelamento) {
    return comando(QStringLiteral("CancelarUltimaVenda"),
                   {{QStringLiteral("codigoDeAtivacao"), codigo()},
                    {QStringLiteral("chave"), talvex::text::onlyDigits(ansi(chave))},
                    {QStringLiteral("dadosCancelamento"), cdata(dadosCancelamento)}});
}

QByteArray TRUVeSATMFe_integrador_XML::ComunicarCertificadoICPBRASIL(const QByteArray& certificado) {
    return comando(
        QStringLiteral("ComunicarCertificadoICPBRASIL"),
        {{QStringLiteral("codigoDeAtivacao"), codigo()}, {QStringLiteral("certificado"), ansi(certificado)}});
}

QByteArray TRUVeSATMFe_integrador_XML::ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao) {
    return comando(QStringLiteral("ConfigurarInterfaceDeRedeMFE"),
                   {{QStringLiteral("codigoDeAtivacao"), codigo()},
                    {QStringLiteral("dadosConfiguracao"),
                     cdata(ansi(dadosConfiguracao).toUtf8(), QStringLiteral("|||"))}});
}

QByteArray TRUVeSATMFe_integrador_XML::ConsultarNumeroSessao(int cNumeroDeSessao) {
    // The number sent is the session being asked about; the session of this command itself comes
    // from the handler set in the constructor.
    return comando(QStringLiteral("ConsultarNumeroSessao"),
                   {{QStringLiteral("codigoDeAtivacao"), codigo()},
                    {QStringLiteral("cNumeroDeSessao"), numero(cNumeroDeSessao)}});
}

QByteArray TRUVeSATMFe_integrador_XML::ConsultarSAT() {
    // The one command sent with no parameters, not even the activation code.
    return comando(QStringLiteral("ConsultarMFe"), {});
}

QByteArray TRUVeSATMFe_integrador_XML::ConsultarStatusOperacional() {
    // Here and in the network command the name ends in MFE, all capitals, unlike the MFe of the
    // others; the literal is sent as spelled.
    return comando(QStringLiteral("ConsultarStatusOperacionalMFE"),
                   {{QStringLiteral("codigoDeAtivacao"), codigo()}});
}

QByteArray TRUVeSATMFe_integrador_XML::DesbloquearSAT() {
    return comando(QStringLiteral("DesbloquearMFe"), {{QStringLiteral("codigoDeAtivacao"), codigo()}});
}

QByteArray TRUVeSATMFe_integrador_XML::EnviarDadosVenda(const QByteArray& dadosVenda) {
    // The document number is the owner's current session number, the same value the session
    // handler gives the client, so it has to be set before this call.
    return comando(QStringLiteral("EnviarDadosVenda"),
                   {{QStringLiteral("codigoDeAtivacao"), codigo()},
                    {QStringLiteral("dadosVenda"), cdata(dadosVenda)},
                    {QStringLiteral("nrDocumento"), numero(Owner().numeroSessao())}});
}

QByteArray TRUVeSATMFe_integrador_XML::ExtrairLogs() {
    return comando(QStringLiteral("ExtrairLogs"), {{QStringLiteral("codigoDeAtivacao"), codigo()}});
}

QByteArray TRUVeSATMFe_integrador_XML::TesteFimAFim(const QByteArray& dadosVenda) {
    // The same XML treatment as a sale, but without a document number.
    return comando(QStringLiteral("TesteFimAFim"), {{QStringLiteral("codigoDeAtivacao"), codigo()},
                                                    {QStringLiteral("dadosVenda"), cdata(dadosVenda)}});
}

QByteArray TRUVeSATMFe_integrador_XML::TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia,
                                                              int opcao, const QByteArray& novoCodigo) {
    // An empty first argument means the owner's own activation code; anything else, such as an
    // emergency code, is sent in its place.
    const QString atual =
        codigoDeAtivacaoOuEmergencia.isEmpty() ? codigo() : ansi(codigoDeAtivacaoOuEmergencia);
    const QString novo = ansi(novoCodigo);
    // The new code fills both the value and its confirmation, so the two always match here; asking
    // the user to type it twice is the caller's business.
    return comando(QStringLiteral("TrocarCodigoDeAtivacao"), {{QStringLiteral("codigoDeAtivacao"), atual},
                                                              {QStringLiteral("opcao"), numero(opcao)},
                                                              {QStringLiteral("novoCodigo"), novo},
                                                              {QStringLiteral("confNovoCodigo"), novo}});
}

namespace {

// One validator message in the SAT command frame; the frame ends with the answer (masked for its log), or
// empty when there is none.
template <class R>
std::unique_ptr<R> noQuadro(TRUVeSAT& sat, const QString& nome,
                            const std::function<std::unique_ptr<R>()>& f) {
    // Declared outside the lambda, which fills it by reference: the frame receives only the masked
    // text, while the caller gets the whole answer object. It stays null when the client gives no
    // answer.
    std::unique_ptr<R> r;
    sat.ExecutarMensagemValidador(nome, [&] {
        r = f();
        return r ? talvex::dfe::mascararIntegrador(r->XML()) : QString();
    });
    return r;
}

} // namespace

std::unique_ptr<TRespostaPagamento> TRUVeSATMFe_integrador_XML::EnviarPagamento(TEnviarPagamento& Pagamento) {
    // The answer type is written out because a lambda cannot deduce it for the std::function
    // parameter. The request is captured by reference and is used only during this call.
    return noQuadro<TRespostaPagamento>(Owner(), QStringLiteral("EnviarPagamento"),
                                        [&] { return FIntegrador.EnviarPagamento(Pagamento); });
}

std::unique_ptr<TRespostaStatusPagamento>
TRUVeSATMFe_integrador_XML::EnviarStatusPagamento(TStatusPagamento& Status) {
    return noQuadro<TRespostaStatusPagamento>(Owner(), QStringLiteral("EnviarStatusPagamento"),
                                              [&] { return FIntegrador.EnviarStatusPagamento(Status); });
}

std::unique_ptr<TRespostaVerificarStatusValidador>
TRUVeSATMFe_integrador_XML::VerificarStatusValidador(TVerificarStatusValidador& Verificar) {
    // Same frame as the payment messages; the literal is the name under which the frame runs the
    // message.
    return noQuadro<TRespostaVerificarStatusValidador>(
        Owner(), QStringLiteral("VerificarStatusValidador"),
        [&] { return FIntegrador.VerificarStatusValidador(Verificar); });
}

std::unique_ptr<TRetornoRespostaFiscal>
TRUVeSATMFe_integrador_XML::RespostaFiscal(TRespostaFiscal& Resposta) {
    // Ownership of the answer passes to the caller, who must check for null before reading it.
    return noQuadro<TRetornoRespostaFiscal>(Owner(), QStringLiteral("RespostaFiscal"),
                                            [&] { return FIntegrador.RespostaFiscal(Resposta); });
}
