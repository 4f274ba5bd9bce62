#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TCustomIniFile;
class TRUVeMail;
class QWidget;

namespace talvex::comm {

// What a document screen gives the e-mail dialog: its addresses and its PDF. A screen whose calling code
// renders the file itself gives no file name.
class IDocumentoEmail {
public:
    virtual ~IDocumentoEmail() = default;
    // The person's EMAIL field as stored (several addresses separated by ";").
    virtual QString Enderecos() = 0;
    // The PDF's file name without folder; empty: the caller sets the path and renders.
    virtual QString NomeArquivo() = 0;
    // Writes the PDF to that path; raises when it cannot.
    virtual void Renderizar(const QString& caminho) = 0;
};
using FabricaDocumentoEmail = std::function<std::unique_ptr<IDocumentoEmail>(QWidget* tela)>;

// The kinds of document by tab name: "Saídas", "Orçamentos", "Pedidos", "Serviços", "ServiçosL2", "Empresas".
QStringList AbasDocumentoEmail();
// The ini section of a tab's kind; empty for a tab of no kind.
QString SecaoDocumentoEmail(const QString& aba);
// The screens register their kind (the program at start, a document issue for its screen).
void RegistrarDocumentoEmail(const QString& aba, FabricaDocumentoEmail fabrica);

// File names of the kinds.
QString NomeArquivoVenda(const QString& razaoSocial, int codVenda, const QDate& data);
QString NomeArquivoOrcamento(const QString& razaoSocial, int codVenda, const QDate& data);

// The SMTP keys the mail screens keep in their sections: "Host", "Port", "User", "Pass" (protected),
// "Assunto", "SSL", "TLS".
struct TConfigSmtp {
    QString Host, Port, User, Pass, Assunto;
    bool SSL = false, TLS = false;
    bool operator==(const TConfigSmtp&) const = default;
};
void LerConfigSmtp(TCustomIniFile& ini, const QString& secao, TConfigSmtp& c);
void GravarConfigSmtp(TCustomIniFile& ini, const QString& secao, const TConfigSmtp& c);

// The settings of one kind (ini section), as the dialog edits them.
struct TConfigEmailDocumento : TConfigSmtp {
    QString PathSalvar;
    QString Mensagem;
    bool operator==(const TConfigEmailDocumento&) const = default;
};

// The document e-mail: the active tab decides the kind (its section, addresses and PDF); the send goes
// through the program's mail component with the rendered PDF attached.
class TEmailDocumento {
public:
    TEmailDocumento(TCustomIniFile& ini, TRUVeMail* mail);
    ~TEmailDocumento();

    // The tab host's lookup of a screen by tab name (installed by the program); nullptr: no such tab.
    static inline std::function<QWidget*(const QString& aba)> FormularioNome;
    // Status window: shown with a text, hidden with an empty one.
    std::function<void(const QString&)> OnStatus;

    // Finds the kind from the active tab, loads its settings and its addresses.
    void Iniciar();
    const QString& SecaoIni() const { return m_secao; }
    // Another section reloads its settings; an empty one reads nothing.
    void SetSecaoIni(const QString& secao);
    void Salvar(const TConfigEmailDocumento& c);
    // The kind of the active tab again, as at creation; with no match the section stays.
    void RederivarSecao();

    TConfigEmailDocumento Config;
    QStringList ListaEmail;
    QString NomeArquivo;
    QString Host, Port, Username, Password, From, FromName, Destinatario, Assunto;
    bool SetSSL = false, SetTLS = false;
    QStringList Mensagem;
    QString PastaPDF; // the folder of the PDF for the send (the dialog's "Caminho PDF:")

    // The properties as they stand, the document's PDF attached.
    void Enviar();
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                     bool EnviaPDF, const QStringList& sCC = {}, const QStringList& Anexos = {});
    // The folder with its separator plus the name; an empty folder leaves the bare name.
    static QString CaminhoArquivo(const QString& pasta, const QString& nome);
    // The addresses of an EMAIL field, one per entry.
    static QStringList SepararEnderecos(const QString& campo);

private:
    void carregar();
    bool acharTela(QString& secao, QWidget*& tela) const;

    TCustomIniFile& m_ini;
    TRUVeMail* m_mail;
    QString m_secao;
    std::unique_ptr<IDocumentoEmail> m_documento;
};

} // namespace talvex::comm
