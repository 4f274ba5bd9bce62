#pragma once

// What the CT-e and MDF-e emission classes share: the frame of the emission dialog's operations over the
// entry screen's header row, the answer texts, the header write after an answer, the company's mail settings
// and the document's mail through the origin's OAuth2 authorisation.

#include "fiscal/dfe/conversao.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QIODevice;
class TCustomIniFile;
class TDBConnection;
class TDBQuery;
namespace talvex::finance {
class EmailDocumentoOAuth;
}

namespace talvex::transport {

class DadosDFe;

// What one operation has to show: the answer's text, the complete web-service answer and the summary lines.
struct RespostaDFe {
    QString RetWS, RetornoWS;
    QStringList Dados;
    QString Mensagem; // the message box after the operation, empty when none
};

// The environment as the answer's summary shows it: "1" production, "2" homologation.
QString AmbienteTexto(TRUVeTipoAmbiente a);
// The emission form of the company's setting: 0 normal, 1 contingency, 2 FS-DA, 3 SVC-RS, 4 SVC-SP; any
// other keeps padrao.
TRUVeTipoEmissao FormaEmissao(int forma, TRUVeTipoEmissao padrao = TRUVeTipoEmissao::teNormal);
// A date and time of an answer, empty when it has none.
QString DataHoraTexto(const QDateTime& d);
// A false from the component means its log handler took the error; nothing was done.
void ExigirSefaz(bool ok, const QString& msg);

// The header row edited by preencher, posted and committed; a failure cancels the edit, rolls back and
// raises. The header is then reopened by reabrir and the reading committed.
void GravarCabecalho(TDBQuery& h, TDBConnection& c, const std::function<void()>& preencher,
                     const std::function<void()>& reabrir);

// The send of a document (enviar), with the header row of the document kind (the column suffix "CTE" or
// "MDFE") marked by its key before it goes: a send left without a final answer (a lost connection, a
// timeout) keeps the document, and its number, until it is queried. When the authority answered (a
// rejection too: respondido), the key and the status are put back as they were. gravar writes the header
// row as GravarCabecalho does. Returns what enviar returned; what it raises goes on.
bool EnviarComChave(TDBQuery& h, const char* tipo, const QString& chave,
                    const std::function<void(const std::function<void()>&)>& gravar,
                    const std::function<bool()>& enviar, const std::function<bool()>& respondido);

// A query's answer into the header row of the document kind (the fixed column suffix "CTE" or "MDFE"): reason
// (50 characters), status, and the receipt time, protocol and key when the answer has them.
void GravarConsulta(TDBQuery& h, const char* tipo, const QString& motivo, int status,
                    const QDateTime& recebido, const QString& protocolo, const QString& chave);

// The company's mail settings of an origin (an ini section): the OAuth2 authorisation kept for it, the
// subject and the message (keys ending in the CNPJ digits).
struct ConfiguracaoEmail {
    QString Token, Assunto, Mensagem;
};
ConfiguracaoEmail LerEmailDaOrigem(TCustomIniFile& ini, const QString& secao, const QString& cnpj);
void GravarEmailDaOrigem(TCustomIniFile& ini, const QString& secao, const QString& cnpj,
                         const QString& assunto, const QString& mensagem);

// The authorised document's mail through the origin's OAuth2 send, with what the SMTP send attaches: the XML
// (nomeXml, written by gravar) and, when pdf gives a file (none without a printout), that PDF, named by
// descricaoPdf when it is missing.
void EnviarDocumentoOAuth(const QString& secao, const QString& nomeXml,
                          const std::function<void(QIODevice*)>& gravar,
                          const std::function<std::optional<QString>()>& pdf, const QString& descricaoPdf,
                          const QString& para, const QString& assunto, const QString& mensagem);

// The summary lines of a send's answer (titulo: "Envio CTe", "Envio MDFe").
template <class Envio> QStringList LinhasEnvio(const QString& titulo, const Envio& env) {
    return {QString(),
            titulo,
            QStringLiteral("tpAmb: ") + AmbienteTexto(env.TpAmb()),
            QStringLiteral("verAplic: ") + env.verAplic(),
            QStringLiteral("cStat: ") + QString::number(env.cStat()),
            QStringLiteral("cUF: ") + QString::number(env.cUF()),
            QStringLiteral("xMotivo: ") + env.xMotivo(),
            QStringLiteral("xMsg: ") + env.Msg,
            QStringLiteral("Recibo: ") + env.Recibo(),
            QStringLiteral("Protocolo: ") + env.Protocolo()};
}

// The summary lines of the service status' answer.
struct StatusDoServico {
    TRUVeTipoAmbiente tpAmb;
    QString verAplic;
    int cStat, cUF;
    QString xMotivo;
    QDateTime dhRecbto;
    int TMed;
    QDateTime dhRetorno;
    QString xObs;
};
QStringList LinhasStatus(const StatusDoServico& s);

// The emission dialog's operations on a family's component, writing each answer into the entry screen's
// header row and committing it before anything else (printing, the next step) can fail.
class EmissaoDFe {
public:
    virtual ~EmissaoDFe();
    EmissaoDFe(const EmissaoDFe&) = delete;
    EmissaoDFe& operator=(const EmissaoDFe&) = delete;

    // Called after an authorised answer was stored: the document's printout. A failure there is reported in
    // RespostaDFe::Mensagem; the stored answer stays.
    bool ImprimirAoAutorizar = true;
    const QString& CaminhoXML() const { return FCaminhoXML; }

    // The document built from the entry row, signed where the family signs it, and saved; its file.
    virtual QString Gerar() = 0;
    virtual RespostaDFe CriarEnviar() = 0;
    virtual RespostaDFe StatusServico() = 0;
    // The saved XML of the current document queried; the answer written into the header.
    RespostaDFe Consultar();
    virtual RespostaDFe Cancelar(const QString& justificativa) = 0;
    virtual QString Validar(const QString& arquivo) = 0;
    // The status code is 100: what cancellation and e-mail need.
    bool Autorizado() const;
    // Printing needs the operator's yes first (the status is not 100).
    virtual bool PrecisaConfirmarImpressao() const;
    virtual void Imprimir(bool pdf) = 0;
    virtual void EnviarEmail(const QString& para) = 0;
    virtual void ImprimirEvento(const QString& arquivoDocumento, const QString& arquivoEvento, bool pdf) = 0;
    virtual void EnviarEmailEvento(const QString& para, const QString& arquivoDocumento,
                                   const QString& arquivoEvento) = 0;

    // The e-mail subject and message of the company.
    QString Assunto, Mensagem;
    void LerConfiguracaoEmail();
    // Raises when the settings cannot be written.
    virtual void GravarConfiguracaoEmail();

    // An answer as shown: with its declaration.
    static QString ComDeclaracao(const QString& xml);

protected:
    // secaoEmail: the ini section of the family's mail settings.
    EmissaoDFe(DadosDFe& dados, TCustomIniFile& ini, const QString& cnpj, const QString& secaoEmail);

    QString statusRet() const;
    // The header row edited by preencher, posted and committed, then read again.
    void gravarCabecalho(const std::function<void()>& preencher);
    // Refuses a header being edited, and one in a state the family does not send again (estados: the
    // states named).
    void conferirEnviavel(bool (*naoEnviavel)(const QString&), const QString& estados) const;
    // The authorised answer of a send into the header: key, protocol, reason and "status - reason".
    void gravarAutorizacao(const QString& chave, const QString& protocolo, int cStat, const QString& motivo);
    // The authorised document saved and printed (gravarEImprimir); a failure there is the message
    // returned, naming the printout (impresso: "DACTe"), empty when none.
    QString imprimirAutorizado(const std::function<void()>& gravarEImprimir, const QString& impresso) const;
    // A query's answer into the header and what it shows (the protocol in the message, the document's
    // return in the data lines).
    RespostaDFe gravarConsulta(const QString& retWS, const QString& retorno, const QString& motivo,
                               int status, const QDateTime& recebido, const QString& protocolo,
                               const QString& chave);
    // The query of the loaded document, its answer stored.
    virtual RespostaDFe consultarEGravar() = 0;
    // The saved XML of the current document loaded into the component; the component's list cleared.
    virtual void carregarXML() = 0;
    virtual void limparDocumentos() = 0;
    // Every event of the document goes out under the next number of one batch counter kept on the header.
    int proximoLote();
    // The event sent under seq (enviar); when it fails the number is stored all the same (it went out, so
    // the next attempt takes the following one) and the failure goes on.
    void enviarNoLote(int seq, const std::function<void()>& enviar);
    // The event's mail: through the origin's OAuth2 send when its authorisation is kept (carregar, then
    // anexar what the component's SMTP send attaches), else carregar and the component's send (smtp).
    void enviarEmailEvento(const QString& para, const std::function<void()>& carregar,
                           const std::function<void(talvex::finance::EmailDocumentoOAuth&)>& anexar,
                           const std::function<void()>& smtp);
    // A refusal unless the document is authorised.
    void exigirAutorizado(const QString& mensagem) const;
    static void exigirJustificativa(const QString& justificativa);

    DadosDFe& m_dadosDFe;
    TCustomIniFile& m_ini;
    QString m_cnpj, m_secaoEmail;
    QString FCaminhoXML, FTokenEmail;
};

// The document list's printout, on paper or as PDF.
template <class Documentos> void ImprimirDocumentos(Documentos& docs, bool pdf) {
    if (pdf)
        docs.ImprimirPDF();
    else
        docs.Imprimir();
}

// The first document of the list mailed to para: through the origin's OAuth2 send when token holds its
// authorisation (the XML as NumID() + sufixoXml, and the printout's PDF that imprimirPdf(dax, doc) makes when
// there is a printout), else through the component's own SMTP send.
template <class Documentos, class Dax, class ImprimirPdf>
void EnviarEmailDocumento(Documentos& docs, Dax* dax, ImprimirPdf imprimirPdf, const QString& token,
                          const QString& secao, const QString& sufixoXml, const QString& descricaoPdf,
                          const QString& para, const QString& assunto, const QString& mensagem) {
    auto& doc = *docs.Items(0);
    if (token.isEmpty()) {
        doc.EnviarEmail(para.trimmed(), assunto, mensagem.split(QLatin1Char('\n')), true, {}, {}, {}, true);
        return;
    }
    EnviarDocumentoOAuth(
        secao, doc.NumID() + sufixoXml, [&doc](QIODevice* s) { doc.GravarStream(s); },
        [&]() -> std::optional<QString> {
            if (!dax)
                return std::nullopt;
            imprimirPdf(*dax, doc);
            return dax->ArquivoPDF();
        },
        descricaoPdf, para, assunto, mensagem);
}

} // namespace talvex::transport
