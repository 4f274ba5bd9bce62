/*
 * Applies the settings of the SAT page to the driver held by the data module and runs the device
 * commands. Methods that ask for input collect it through dialogs first and return without
 * touching the device when the operator cancels; unusable input is raised as ERUVeException before
 * the driver is called. Results reach the page through return values or the two callbacks. Since
 * the driver is shared, a setting changed here applies to the commands that follow.
 */
#include "registers/empresa_sat.h"

#include "fiscal/sat/print/extrato_escpos.h"
#include "fiscal/sat/print/extrato_fortes.h"
#include "fiscal/sat/rede.h"
#include "fiscal/sat/sat.h"
#include "fiscal/sat/sat_config.h"
#include "host/familia_sat.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/base/text_utils.h"

#include <QFile>

namespace talvex::registers {

namespace {

const QString kTituloTroca = QStringLiteral("Trocar Código de Ativação");

// An invalid date gives an empty text, so the status list shows a blank value instead of a made-up
// date.
QString dataHora(const QDateTime& d) {
    if (!d.isValid())
        return QString();
    const TFormatSettings& fs = TFormatSettings::Brazil();
    return FormatDateTime(fs.ShortDateFormat + QLatin1Char(' ') + fs.ShortTimeFormat, d, fs);
}

QString data(const QDateTime& d) {
    if (!d.isValid())
        return QString();
    const TFormatSettings& fs = TFormatSettings::Brazil();
    return FormatDateTime(fs.ShortDateFormat, d.date(), fs);
}

} // namespace

PaginaSATDados::PaginaSATDados(talvex::host::FamiliaSAT& familia, TCustomIniFile& ini, EmpresaSAT empresa)
    : m_familia(familia), m_ini(ini), m_empresa(std::move(empresa)) {
    // Reduced to digits once, because activation sends it as it stands and AssociarAssinatura
    // counts its length: a formatted CNPJ has 18 characters, its digits 14.
    m_empresa.CNPJ = talvex::text::onlyDigits(m_empresa.CNPJ);
}

void PaginaSATDados::memo(const QString& linha) {
    // Calling an empty std::function throws std::bad_function_call, so a page that set no handler
    // simply gets no lines.
    if (OnMemo)
        OnMemo(linha);
}

int PaginaSATDados::DefinirModelo(int posicao) {
    TRUVeSAT& sat = *m_familia.RUVeSAT1;
    // A refusal ends here as a message box and does not reach the caller, who learns the outcome
    // from the returned model and can set the selection back to it.
    try {
        sat.SetModelo(TRUVeSATModelo(posicao));
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
    return int(sat.Modelo());
}

bool PaginaSATDados::DefinirPaginaDeCodigo(int pagina) {
    TRUVeSATConfig& c = m_familia.RUVeSAT1->Config();
    // Clamped before narrowing, because quint16 would wrap: 70000 becomes 65535 here rather than
    // 4464, and -1 becomes 0.
    c.SetPaginaDeCodigo(quint16(qBound(0, pagina, 65535)));
    return c.EhUTF8();
}

int PaginaSATDados::DefinirUTF8(bool utf8) {
    TRUVeSATConfig& c = m_familia.RUVeSAT1->Config();
    // Code page and UTF-8 flag are linked in the driver's configuration, so each setter returns
    // the other value for the page to show.
    c.SetEhUTF8(utf8);
    return c.PaginaDeCodigo();
}

double PaginaSATDados::LerVersao(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Thousands separators typed with the decimal one: only the last separator is the decimal point.
    const int ultimo = t.lastIndexOf(QLatin1Char('.'));
    // Drops the separators before the last one: "1.234,56" is "1.234.56" by now, the last point is
    // at index 5, and "1234" plus ".56" gives 1234.56. Without any separator the text is left
    // alone.
    if (ultimo >= 0)
        t = t.left(ultimo).remove(QLatin1Char('.')) + t.mid(ultimo);
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.07;
}

double PaginaSATDados::DefinirVersao(const QString& texto) {
    const double v = LerVersao(texto);
    m_familia.RUVeSAT1->Config().infCFe_versaoDadosEnt = v;
    return v;
}

void PaginaSATDados::UsarEscPOS(bool escPos) {
    // The two printers are different classes, so both branches are cast to their common base to
    // give the conditional one type. The driver gets a plain pointer; the data module's members
    // keep the objects.
    m_familia.RUVeSAT1->SetExtrato(
        escPos ? static_cast<TRUVeSATExtratoClass*>(m_familia.RUVeSATExtratoESCPOS1.get())
               : static_cast<TRUVeSATExtratoClass*>(m_familia.RUVeSATExtratoFortes1.get()));
}

void PaginaSATDados::MostrarAtivacao() {
    TRUVeSAT& sat = *m_familia.RUVeSAT1;
    // A driver already running is shut down first, so that Inicializar starts afresh with the
    // current settings. The log is read last, to pick up what the initialisation left there.
    if (sat.Inicializado())
        sat.DesInicializar();
    sat.Inicializar();
    memo(m_familia.LogSAT);
}

void PaginaSATDados::Ativar() {
    // The saved state code, not the page's: the device is activated for what the settings hold.
    const QString uf =
        m_ini.ReadString(QStringLiteral("SAT"), QStringLiteral("CodigoUF"), QStringLiteral("35"));
    bool ok = false;
    // A missing key falls back to "35", but a text such as "SP" is refused here, before the device
    // is asked to activate.
    const int cUF = uf.trimmed().toInt(&ok);
    if (!ok)
        throw ERUVeException(QStringLiteral("Código da UF do SAT inválido nas configurações: \"%1\". Corrija "
                                            "\"Cód.UF\" e salve as configurações.")
                                 .arg(uf));
    m_familia.RUVeSAT1->AtivarSAT(1, m_empresa.CNPJ, cUF);
}

void PaginaSATDados::ComunicarCertificado() {
    QString arquivo;
    if (!PromptForOpenFile(arquivo, QStringLiteral("Certificado|*.cer|Arquivo Texto|*.txt")))
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeException(
            QStringLiteral("Não foi possível ler o certificado %1: %2").arg(arquivo, f.errorString()));
    // Latin-1 maps each byte to one character, so the file's content passes into the string
    // without any decoding failure.
    m_familia.RUVeSAT1->ComunicarCertificadoICPBRASIL(QString::fromLatin1(f.readAll()));
}

void PaginaSATDados::AssociarAssinatura() {
    // Needs the same digits-only form as the company's CNPJ, which the constructor already
    // reduced.
    const QString swh = talvex::text::onlyDigits(m_familia.SwHCNPJ);
    if (swh.size() != 14 || m_empresa.CNPJ.size() != 14)
        throw ERUVeException(
            QStringLiteral("Para associar a assinatura informe o CNPJ da software house "
                           "(SAT/CNPJSoftwareHouse) e o CNPJ da empresa, com 14 dígitos cada."));
    // The signed value is 28 digits long with the software house first; the order matters, as the
    // signature belongs to exactly this sequence.
    m_familia.RUVeSAT1->AssociarAssinatura(swh + m_empresa.CNPJ, m_empresa.AssinaturaSAT);
}

void PaginaSATDados::BloquearSAT() {
    m_familia.RUVeSAT1->BloquearSAT();
}

void PaginaSATDados::DesbloquearSAT() {
    m_familia.RUVeSAT1->DesbloquearSAT();
}

void PaginaSATDados::ConsultarSAT() {
    m_familia.RUVeSAT1->ConsultarSAT();
}

void PaginaSATDados::AtualizarSoftwareSAT() {
    m_familia.RUVeSAT1->AtualizarSoftwareSAT();
}

void PaginaSATDados::ConsultarNumeroSessao() {
    QString texto;
    if (!InputQuery(QStringLiteral("Consultar Número de Sessão"),
                    QStringLiteral("Entre com o Número de Sessão a ser consultada:"), texto))
        return;
    bool ok = false;
    int sessao = texto.trimmed().toInt(&ok);
    // Unreadable text is treated as 0, so "abc", "0" and "-3" all end in the same message below.
    // Cancelling the dialog returned earlier without one.
    if (!ok)
        sessao = 0;
    if (sessao < 1)
        throw ERUVeException(QStringLiteral("Numero de sessão informado é inválido"));
    m_familia.RUVeSAT1->ConsultarNumeroSessao(sessao);
}

void PaginaSATDados::LerXMLInterfaceRede() {
    QString arquivo;
    if (!PromptForOpenFile(arquivo, QStringLiteral("Arquivo XML|*.xml")))
        return;
    TRUVeSAT& sat = *m_familia.RUVeSAT1;
    // Loads into the driver's own network settings, so it must succeed before the device is told
    // to configure its interface.
    if (!sat.Rede().LoadFromFile(arquivo))
        throw ERUVeException(QStringLiteral("Não foi possível ler a configuração de rede %1.").arg(arquivo));
    sat.ConfigurarInterfaceDeRede(QString());
}

void PaginaSATDados::ExtrairLogs() {
    // The suggested path is edited in place by the dialog, and whatever the operator leaves there
    // is the file passed to the driver.
    QString arquivo = talvex::sat::pastaDadosSAT() + QStringLiteral("SAT.LOG");
    if (!InputQuery(QStringLiteral("ExtrairLogs"),
                    QStringLiteral("Informe o nome para criação do Arquivo de Log:"), arquivo))
        return;
    m_familia.RUVeSAT1->ExtrairLogs(arquivo);
}

void PaginaSATDados::TrocarCodigoDeAtivacao() {
    // The stored code is offered as the starting value of the masked prompt; the operator may
    // replace it, for instance with the emergency code.
    QString atual =
        ReadProtectedString(m_ini, QStringLiteral("SAT"), QStringLiteral("CodigoAtivacao"), QString());
    if (!InputQueryPassword(kTituloTroca, QStringLiteral("Entre com o Código de Ativação ou de Emergência:"),
                            atual))
        return;
    QString tipo = QStringLiteral("1");
    if (!InputQuery(kTituloTroca,
                    QStringLiteral("Qual o Tipo do Código Informado anteriormente ?\n1 – Código de Ativação\n"
                                   "2 – Código de Ativação de Emergência"),
                    tipo))
        return;
    bool ok = false;
    const int opcao = tipo.trimmed().toInt(&ok);
    if (!ok)
        throw ERUVeException(QStringLiteral("'%1' não é um número inteiro válido.").arg(tipo));
    // The new code is a secret like the old one: typed masked, stored protected, never written to the page.
    QString novo;
    if (!InputQueryPassword(kTituloTroca, QStringLiteral("Entre com o Número do Novo Código de Ativação:"),
                            novo))
        return;
    TRUVeSAT& sat = *m_familia.RUVeSAT1;
    // Nothing has been changed up to here, so cancelling any of the three prompts leaves both
    // device and settings as they were.
    sat.TrocarCodigoDeAtivacao(atual, opcao, novo);
    // The device answers 18000 when it took the new code; 1800 is how older records of it read.
    const int codigo = sat.Resposta().codigoDeRetorno;
    if (codigo != 18000 && codigo != 1800)
        return;
    // From this point the device works with the new code, so it is stored and flushed to disk
    // before the page is told. Were the handler to run first and throw, the settings would keep a
    // code the device no longer takes.
    WriteProtectedString(m_ini, QStringLiteral("SAT"), QStringLiteral("CodigoAtivacao"), novo);
    m_ini.UpdateFile();
    if (OnCodigoTrocado)
        OnCodigoTrocado(novo);
    memo(QStringLiteral("Código de Ativação trocado com sucesso"));
}

void PaginaSATDados::ConsultarStatusOperacional() {
    TRUVeSAT& sat = *m_familia.RUVeSAT1;
    // The query refreshes the status object, so the values are read only after it. The labels
    // below are padded to one width to line the values up in the log.
    sat.ConsultarStatusOperacional();
    const TRUVeSATStatus& s = sat.Status();
    const std::pair<const char*, QString> linhas[] = {
        {"NSERIE.........: ", s.NSERIE},
        {"LAN_MAC........: ", s.LAN_MAC},
        {"STATUS_LAN.....: ", TRUVeSATStatus::StatusLanToStr(s.STATUS_LAN)},
        {"NIVEL_BATERIA..: ", TRUVeSATStatus::NivelBateriaToStr(s.NIVEL_BATERIA)},
        {"MT_TOTAL.......: ", s.MT_TOTAL},
        {"MT_USADA.......: ", s.MT_USADA},
        {"DH_ATUAL.......: ", dataHora(s.DH_ATUAL)},
        {"VER_SB.........: ", s.VER_SB},
        {"VER_LAYOUT.....: ", s.VER_LAYOUT},
        {"ULTIMO_CFe.....: ", s.ULTIMO_CFe},
        {"LISTA_INICIAL..: ", s.LISTA_INICIAL},
        {"LISTA_FINAL....: ", s.LISTA_FINAL},
        {"DH_CFe.........: ", dataHora(s.DH_CFe)},
        {"DH_ULTIMA......: ", dataHora(s.DH_ULTIMA)},
        {"CERT_EMISSAO...: ", data(s.CERT_EMISSAO)},
        {"CERT_VENCIMENTO: ", data(s.CERT_VENCIMENTO)},
        {"ESTADO_OPERACAO: ", TRUVeSATStatus::EstadoOperacaoToStr(s.ESTADO_OPERACAO)},
    };
    for (const auto& [rotulo, valor] : linhas)
        memo(QString::fromLatin1(rotulo) + valor);
}

QString PaginaSATDados::ArquivoLog(const QString& nome) {
    const QString n = nome.trimmed();
    if (n.startsWith(QLatin1Char('/')))
        return n;
    // Joined without a separator, so the folder text has to end in one. A name starting with "/"
    // was returned unchanged above, and an empty name yields the folder itself.
    return talvex::sat::pastaDadosSAT() + n;
}

} // namespace talvex::registers
