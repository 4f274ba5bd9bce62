#include "comm/email_documento.h"

#include "comm/email_oauth_dm.h"
#include "components/ruve_mail.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include <QFileInfo>
#include <QMap>

namespace talvex::comm {

namespace {

struct Tipo {
    const char* aba;
    const char* secao;
};
const Tipo kTipos[] = {
    {"Saídas", "VendaEmail"},     {"Orçamentos", "OrcEmail"},       {"Pedidos", "PedidoEmail"},
    {"Serviços", "ServicoEmail"}, {"ServiçosL2", "ServicoEmailL2"}, {"Empresas", "EmpEmail"},
};

QMap<QString, FabricaDocumentoEmail>& fabricas() {
    static QMap<QString, FabricaDocumentoEmail> m;
    return m;
}

QString digitosData(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

} // namespace

void LerConfigSmtp(TCustomIniFile& ini, const QString& secao, TConfigSmtp& c) {
    c.Host = ini.ReadString(secao, QStringLiteral("Host"), QString());
    c.Port = ini.ReadString(secao, QStringLiteral("Port"), QString());
    c.User = ini.ReadString(secao, QStringLiteral("User"), QString());
    c.Pass = ReadProtectedString(ini, secao, QStringLiteral("Pass"), QString());
    c.Assunto = ini.ReadString(secao, QStringLiteral("Assunto"), QString());
    c.SSL = ini.ReadBool(secao, QStringLiteral("SSL"), false);
    c.TLS = ini.ReadBool(secao, QStringLiteral("TLS"), false);
}

void GravarConfigSmtp(TCustomIniFile& ini, const QString& secao, const TConfigSmtp& c) {
    ini.WriteString(secao, QStringLiteral("Host"), c.Host);
    ini.WriteString(secao, QStringLiteral("Port"), c.Port);
    ini.WriteString(secao, QStringLiteral("User"), c.User);
    WriteProtectedString(ini, secao, QStringLiteral("Pass"), c.Pass);
    ini.WriteString(secao, QStringLiteral("Assunto"), c.Assunto);
    ini.WriteBool(secao, QStringLiteral("SSL"), c.SSL);
    ini.WriteBool(secao, QStringLiteral("TLS"), c.TLS);
}

QStringList AbasDocumentoEmail() {
    QStringList r;
    for (const Tipo& t : kTipos)
        r << QString::fromUtf8(t.aba);
    return r;
}

QString SecaoDocumentoEmail(const QString& aba) {
    for (const Tipo& t : kTipos)
        if (aba == QString::fromUtf8(t.aba))
            return QString::fromLatin1(t.secao);
    return QString();
}

void RegistrarDocumentoEmail(const QString& aba, FabricaDocumentoEmail fabrica) {
    fabricas().insert(aba, std::move(fabrica));
}

QString NomeArquivoVenda(const QString& razaoSocial, int codVenda, const QDate& data) {
    return QStringLiteral("%1_%2_%3.pdf").arg(razaoSocial).arg(codVenda).arg(digitosData(data));
}

QString NomeArquivoOrcamento(const QString& razaoSocial, int codVenda, const QDate& data) {
    return QStringLiteral("ORC_%1_%2_%3.pdf").arg(codVenda).arg(razaoSocial, digitosData(data));
}

TEmailDocumento::TEmailDocumento(TCustomIniFile& ini, TRUVeMail* mail) : m_ini(ini), m_mail(mail) {}

TEmailDocumento::~TEmailDocumento() = default;

bool TEmailDocumento::acharTela(QString& secao, QWidget*& tela) const {
    bool achou = false;
    if (!FormularioNome)
        return false;
    // In table order; the last tab found decides.
    for (const Tipo& t : kTipos)
        if (QWidget* w = FormularioNome(QString::fromUtf8(t.aba))) {
            secao = QString::fromLatin1(t.secao);
            tela = w;
            achou = true;
        }
    return achou;
}

void TEmailDocumento::Iniciar() {
    QString secao;
    QWidget* tela = nullptr;
    ListaEmail.clear();
    m_documento.reset();
    if (acharTela(secao, tela)) {
        m_secao = secao;
        for (const Tipo& t : kTipos)
            if (QString::fromLatin1(t.secao) == secao)
                if (auto f = fabricas().value(QString::fromUtf8(t.aba)))
                    m_documento = f(tela);
        if (m_documento)
            ListaEmail = SepararEnderecos(m_documento->Enderecos());
    }
    carregar();
}

void TEmailDocumento::RederivarSecao() {
    QString secao;
    QWidget* tela = nullptr;
    if (acharTela(secao, tela))
        m_secao = secao;
}

void TEmailDocumento::SetSecaoIni(const QString& secao) {
    if (secao == m_secao)
        return;
    m_secao = secao;
    carregar();
}

void TEmailDocumento::carregar() {
    Config = TConfigEmailDocumento();
    // A tab of no kind has no settings to show.
    if (m_secao.isEmpty())
        return;
    Config.PathSalvar = m_ini.ReadString(m_secao, QStringLiteral("PathSalvar"), QString());
    LerConfigSmtp(m_ini, m_secao, Config);
    Config.Mensagem = m_ini.ReadMemo(m_secao, QStringLiteral("Mensagem"));
}

void TEmailDocumento::Salvar(const TConfigEmailDocumento& c) {
    RederivarSecao();
    if (m_secao.isEmpty())
        throw EEmailOAuth(
            QStringLiteral("Esta tela não tem configurações de e-mail próprias; abra o e-mail a "
                           "partir da tela do documento."));
    m_ini.WriteString(m_secao, QStringLiteral("PathSalvar"), c.PathSalvar);
    GravarConfigSmtp(m_ini, m_secao, c);
    m_ini.WriteMemo(m_secao, QStringLiteral("Mensagem"), c.Mensagem);
    m_ini.UpdateFile();
    Config = c;
}

QString TEmailDocumento::CaminhoArquivo(const QString& pasta, const QString& nome) {
    const QString p = pasta.trimmed();
    if (p.isEmpty())
        return nome;
    return (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))) ? p + nome
                                                                           : p + QLatin1Char('/') + nome;
}

QStringList TEmailDocumento::SepararEnderecos(const QString& campo) {
    QStringList r;
    for (const QString& e : campo.split(QLatin1Char(';')))
        if (!e.trimmed().isEmpty())
            r << e.trimmed();
    return r;
}

void TEmailDocumento::Enviar() {
    if (!m_mail)
        throw EEmailOAuth(QStringLiteral("Componente RUVeMail não associado"));
    m_mail->Host = Host;
    m_mail->Port = Port;
    m_mail->Username = Username;
    m_mail->Password = Password;
    m_mail->From = From;
    m_mail->FromName = FromName;
    m_mail->SetSSL = SetSSL;
    m_mail->SetTLS = SetTLS;
    m_mail->ReadingConfirmation = false;
    m_mail->UseThread = false;
    if (OnStatus)
        OnStatus(QStringLiteral("Enviando Email..."));
    try {
        EnviarEmail(Destinatario, Assunto, Mensagem, true);
    } catch (...) {
        if (OnStatus)
            OnStatus(QString());
        throw;
    }
    if (OnStatus)
        OnStatus(QString());
}

void TEmailDocumento::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                                  bool EnviaPDF, const QStringList& sCC, const QStringList& Anexos) {
    if (!m_mail)
        throw EEmailOAuth(QStringLiteral("Componente RUVeMail não associado"));
    if (sPara.trimmed().isEmpty())
        throw EEmailOAuth(QStringLiteral("Informe o e-mail de destino."));
    m_mail->Clear();
    m_mail->AddAddress(sPara);
    m_mail->Subject = sAssunto;
    m_mail->IsHTML = false;
    if (!sMensagem.isEmpty())
        m_mail->AltBody = sMensagem.join(QStringLiteral("\r\n"));
    if (m_documento) {
        const QString nome = m_documento->NomeArquivo();
        if (!nome.isEmpty()) {
            NomeArquivo = CaminhoArquivo(PastaPDF, nome);
            m_documento->Renderizar(NomeArquivo);
        }
    }
    m_mail->ClearAttachments();
    if (EnviaPDF && !NomeArquivo.isEmpty()) {
        // A document's PDF that is not there stops the send: the customer would get a mail without it.
        if (!QFileInfo(NomeArquivo).isFile())
            throw EEmailOAuth(
                QStringLiteral(
                    "O PDF do documento não foi gerado: %1. Verifique a pasta em \"Caminho PDF:\".")
                    .arg(NomeArquivo));
        m_mail->AddAttachment(NomeArquivo, QFileInfo(NomeArquivo).fileName(),
                              TMailAttachmentDisposition::adInline);
    } else if (EnviaPDF && m_documento) {
        throw EEmailOAuth(QStringLiteral("O PDF do documento não foi gerado; nada foi enviado."));
    }
    for (const QString& c : sCC)
        if (!c.trimmed().isEmpty())
            m_mail->AddCC(c);
    for (const QString& a : Anexos)
        if (!a.trimmed().isEmpty())
            m_mail->AddAttachment(a);
    m_mail->Send();
}

} // namespace talvex::comm
