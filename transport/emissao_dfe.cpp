/*
 * Stores what the SEFAZ answers about a transport document in the document's header row, and keeps
 * that row consistent when a step fails. The free functions work on a query and a column suffix,
 * while EmissaoDFe feeds them the header, connection and family names taken from its DadosDFe. Its
 * header writes pass through GravarCabecalho, which ends by reopening the row, so old values must
 * be copied out beforehand. An event first takes a number from proximoLote and is then sent
 * through enviarNoLote. The mail settings are read at construction, and the token found there
 * chooses between OAuth2 and SMTP.
 */
#include "transport/emissao_dfe.h"

#include "finance/email_documento_oauth.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "transport/dados_dfe.h"
#include "transport/dao_dfe.h"
#include "transport/transport_exceptions.h"

namespace talvex::transport {

QString AmbienteTexto(TRUVeTipoAmbiente a) {
    return a == TRUVeTipoAmbiente::taProducao ? QStringLiteral("1") : QStringLiteral("2");
}

// A setting of 3 gives teSVCRS, while 7 or -1 falls through to padrao, so a caller can pass the
// form it wants kept for an unknown setting.
TRUVeTipoEmissao FormaEmissao(int forma, TRUVeTipoEmissao padrao) {
    switch (forma) {
    case 0:
        return TRUVeTipoEmissao::teNormal;
    case 1:
        return TRUVeTipoEmissao::teContingencia;
    case 2:
        return TRUVeTipoEmissao::teFSDA;
    case 3:
        return TRUVeTipoEmissao::teSVCRS;
    case 4:
        return TRUVeTipoEmissao::teSVCSP;
    default:
        return padrao;
    }
}

// The check keeps the labels of LinhasStatus in place: an answer without a time shows "dhRetorno:
// " with nothing after it.
QString DataHoraTexto(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

// The general text stands in for an empty msg, so the operator is not left with a blank error.
void ExigirSefaz(bool ok, const QString& msg) {
    if (!ok)
        throw ERUVeException(msg.isEmpty() ? QStringLiteral("A operação com a SEFAZ não foi concluída.")
                                           : msg);
}

void GravarCabecalho(TDBQuery& h, TDBConnection& c, const std::function<void()>& preencher,
                     const std::function<void()>& reabrir) {
    try {
        h.Edit();
        preencher();
        h.Post();
        c.Commit();
    } catch (...) {
        // The edit is cancelled only while it is still open. When Post succeeded and Commit failed
        // there is no edit left, and the rollback alone undoes the write.
        if (h.State() == TDataSetState::dsEdit)
            h.Cancel();
        c.Rollback();
        throw;
    }
    // Outside the try block because the write is already committed: a failure while reading again
    // raises, but must not be treated as a failed write.
    reabrir();
    c.Commit();
}

bool EnviarComChave(TDBQuery& h, const char* tipo, const QString& chave,
                    const std::function<void(const std::function<void()>&)>& gravar,
                    const std::function<bool()>& enviar, const std::function<bool()>& respondido) {
    TField& colunaChave = h.FieldByName(QStringLiteral("CHAVE_%1").arg(QLatin1String(tipo)));
    // Names and earlier values are copied before the first gravar. That call reopens the query, so
    // nothing below relies on a field reference taken here.
    const QString nomeChave = colunaChave.FieldName();
    const QString nomeStatus = QStringLiteral("STATUS_%1_RET").arg(QLatin1String(tipo));
    const QVariant chaveAntes = colunaChave.Value();
    const QVariant statusAntes = h.FieldByName(nomeStatus).Value();
    // If this write raises, enviar is not called, so no document leaves without its key being
    // committed first.
    gravar([&] {
        h.FieldByName(nomeChave).SetAsString(chave);
        h.FieldByName(nomeStatus).Clear();
    });
    // Left marked when the row cannot be put back: kept until queried is the safe side.
    const auto desfazerSeRespondido = [&] {
        // A rejection (enviar false, respondido true) restores the earlier key and status. A
        // timeout (respondido false) leaves the new key with an empty status.
        if (!respondido())
            return;
        try {
            gravar([&] {
                h.FieldByName(nomeChave).SetValue(chaveAntes);
                h.FieldByName(nomeStatus).SetValue(statusAntes);
            });
        } catch (const std::exception& e) {
            // The failed restore is only logged, so the caller still receives the result or the
            // exception of the send itself.
            qWarning("The %s %s stays marked as sent: %s", tipo, qPrintable(chave), e.what());
        }
    };
    bool enviado = false;
    try {
        enviado = enviar();
    } catch (...) {
        desfazerSeRespondido();
        throw;
    }
    if (!enviado)
        desfazerSeRespondido();
    return enviado;
}

// Fills a row that is already in edit; posting and committing belong to the caller, here
// gravarCabecalho.
void GravarConsulta(TDBQuery& h, const char* tipo, const QString& motivo, int status,
                    const QDateTime& recebido, const QString& protocolo, const QString& chave) {
    const auto coluna = [&h, tipo](const char* modelo) -> TField& {
        return h.FieldByName(QString::fromLatin1(modelo).arg(QLatin1String(tipo)));
    };
    coluna("STATUS_%1_ENV").SetAsString(motivo.left(50));
    // Only the number is stored, as "100", where gravarAutorizacao stores "100 - " and the reason.
    // Autorizado passes either form through CodigoStatus before comparing.
    coluna("STATUS_%1_RET").SetAsString(QString::number(status));
    // A value the answer lacks leaves its column untouched, so a query without a protocol does not
    // erase the one already stored.
    if (recebido.isValid())
        coluna("DATA_%1_REC").SetAsDateTime(recebido);
    if (!protocolo.isEmpty())
        coluna("N_PROT_%1").SetAsString(protocolo.left(50));
    if (!chave.isEmpty())
        coluna("CHAVE_%1").SetAsString(chave);
}

ConfiguracaoEmail LerEmailDaOrigem(TCustomIniFile& ini, const QString& secao, const QString& cnpj) {
    ConfiguracaoEmail e;
    // Any provider's authorisation kept for the origin sends its mail through OAuth2.
    e.Token = talvex::finance::LerTokenOAuth(ini, secao);
    e.Assunto = ini.ReadString(secao, QStringLiteral("Assunto_") + cnpj, QString());
    e.Mensagem = QString::fromUtf8(ini.ReadBinaryStream(secao, QStringLiteral("Mensagem_") + cnpj));
    return e;
}

void GravarEmailDaOrigem(TCustomIniFile& ini, const QString& secao, const QString& cnpj,
                         const QString& assunto, const QString& mensagem) {
    ini.WriteString(secao, QStringLiteral("Assunto_") + cnpj, assunto);
    // The message can span several lines, so it is kept as UTF-8 bytes in a binary value.
    // LerEmailDaOrigem decodes the same way, and the two must change together.
    ini.WriteBinaryStream(secao, QStringLiteral("Mensagem_") + cnpj, mensagem.toUtf8());
    ini.UpdateFile();
}

void EnviarDocumentoOAuth(const QString& secao, const QString& nomeXml,
                          const std::function<void(QIODevice*)>& gravar,
                          const std::function<std::optional<QString>()>& pdf, const QString& descricaoPdf,
                          const QString& para, const QString& assunto, const QString& mensagem) {
    talvex::finance::EmailDocumentoOAuth email(secao);
    email.AnexarXml(nomeXml, gravar);
    // The PDF is asked for only here, once the XML is attached; without a value the mail goes out
    // with the XML alone.
    if (const std::optional<QString> arquivo = pdf())
        email.Anexar(*arquivo, descricaoPdf);
    email.Enviar({para}, assunto, mensagem);
}

QStringList LinhasStatus(const StatusDoServico& s) {
    return {QString(),
            QStringLiteral("Status Serviço"),
            QStringLiteral("tpAmb: ") + AmbienteTexto(s.tpAmb),
            QStringLiteral("verAplic: ") + s.verAplic,
            QStringLiteral("cStat: ") + QString::number(s.cStat),
            QStringLiteral("xMotivo: ") + s.xMotivo,
            QStringLiteral("cUF: ") + QString::number(s.cUF),
            QStringLiteral("dhRecbto: ") + DataHoraTexto(s.dhRecbto),
            QStringLiteral("tMed: ") + QString::number(s.TMed),
            QStringLiteral("dhRetorno: ") + DataHoraTexto(s.dhRetorno),
            QStringLiteral("xObs: ") + s.xObs};
}

// ---- the emission frame ------------------------------------------------------------------------------

EmissaoDFe::EmissaoDFe(DadosDFe& dados, TCustomIniFile& ini, const QString& cnpj, const QString& secaoEmail)
    : m_dadosDFe(dados), m_ini(ini), m_cnpj(cnpj), m_secaoEmail(secaoEmail) {
    // Needs m_ini, m_secaoEmail and m_cnpj, which the initialiser list has already set.
    LerConfiguracaoEmail();
}

EmissaoDFe::~EmissaoDFe() = default;

QString EmissaoDFe::ComDeclaracao(const QString& xml) {
    // Trimming comes first because a declaration must open the text: "\n<?xml ..." is recognised
    // and does not get a second one.
    const QString t = xml.trimmed();
    return t.startsWith(QLatin1String("<?xml"))
               ? t
               : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + t;
}

QString EmissaoDFe::statusRet() const {
    return m_dadosDFe.Cabecalho()
        .FieldByName(QStringLiteral("STATUS_%1_RET").arg(QLatin1String(m_dadosDFe.Familia().Tabela)))
        .AsString();
}

bool EmissaoDFe::Autorizado() const {
    return CodigoStatus(statusRet()) == QLatin1String("100");
}

bool EmissaoDFe::PrecisaConfirmarImpressao() const {
    return !Autorizado();
}

void EmissaoDFe::exigirAutorizado(const QString& mensagem) const {
    if (!Autorizado())
        throw ERegistroInvalido(mensagem);
}

void EmissaoDFe::exigirJustificativa(const QString& justificativa) {
    // Outer spaces do not count: "  erro de placa " trims to 13 characters and is refused.
    if (justificativa.trimmed().size() < 15)
        throw ERegistroInvalido(QStringLiteral("Digite 15 ou mais caracteres na Justificativa!"));
}

void EmissaoDFe::conferirEnviavel(bool (*naoEnviavel)(const QString&), const QString& estados) const {
    const QString sigla = QLatin1String(m_dadosDFe.Familia().Sigla);
    // Checked first because a header write posts the row: changes still being typed would be
    // posted with the answer, or cancelled with it on a failure.
    if (m_dadosDFe.Editando())
        throw ERegistroInvalido(QStringLiteral("Salve o %1 antes de enviá-lo.").arg(sigla));
    if (naoEnviavel(statusRet()))
        throw ERegistroInvalido(
            QStringLiteral("%1 já %2 (situação %3): não pode ser gerado nem enviado de novo.")
                .arg(sigla, estados, CodigoStatus(statusRet())));
}

void EmissaoDFe::gravarCabecalho(const std::function<void()>& preencher) {
    // The key is read before the write, since the reopening needs it to find the same document.
    const int cod = m_dadosDFe.Codigo();
    GravarCabecalho(m_dadosDFe.Cabecalho(), m_dadosDFe.Conexao(), preencher, [&] { m_dadosDFe.Abrir(cod); });
}

void EmissaoDFe::gravarAutorizacao(const QString& chave, const QString& protocolo, int cStat,
                                   const QString& motivo) {
    TDBQuery& h = m_dadosDFe.Cabecalho();
    const QString t = QLatin1String(m_dadosDFe.Familia().Tabela);
    gravarCabecalho([&] {
        h.FieldByName(QStringLiteral("CHAVE_") + t).SetAsString(chave);
        h.FieldByName(QStringLiteral("N_PROT_") + t).SetAsString(protocolo.left(50));
        h.FieldByName(QStringLiteral("STATUS_%1_ENV").arg(t)).SetAsString(motivo.left(50));
        // The cut applies to the joined text and the code stands first, so it survives: "100 - "
        // takes 6 of the 50 characters and leaves 44 for the reason.
        h.FieldByName(QStringLiteral("STATUS_%1_RET").arg(t))
            .SetAsString((QString::number(cStat) + QStringLiteral(" - ") + motivo).left(50));
    });
}

QString EmissaoDFe::imprimirAutorizado(const std::function<void()>& gravarEImprimir,
                                       const QString& impresso) const {
    try {
        gravarEImprimir();
    } catch (const std::exception& e) {
        // The answer is already stored, so the failure becomes a text and not an exception, which
        // would look like a failed send. The single arg call replaces all markers in one pass, so
        // a "%1" inside the error text stays as it is.
        return QStringLiteral(
                   "%1 autorizado e gravado, mas a impressão do %2 falhou: %3\nUse \"Imprimir %2\" "
                   "para imprimi-lo.")
            .arg(QLatin1String(m_dadosDFe.Familia().Sigla), impresso, QString::fromUtf8(e.what()));
    }
    return {};
}

RespostaDFe EmissaoDFe::gravarConsulta(const QString& retWS, const QString& retorno, const QString& motivo,
                                       int status, const QDateTime& recebido, const QString& protocolo,
                                       const QString& chave) {
    RespostaDFe r;
    // Without a protocol the message stays empty, which means no message box.
    r.Mensagem = protocolo;
    r.RetWS = r.RetornoWS = retWS;
    r.Dados = {retorno};
    TDBQuery& h = m_dadosDFe.Cabecalho();
    const QByteArray tipo = m_dadosDFe.Familia().Tabela;
    gravarCabecalho([&] { GravarConsulta(h, tipo.constData(), motivo, status, recebido, protocolo, chave); });
    return r;
}

RespostaDFe EmissaoDFe::Consultar() {
    carregarXML();
    RespostaDFe r = consultarEGravar();
    limparDocumentos();
    return r;
}

int EmissaoDFe::proximoLote() {
    // A last number of 4 gives 5. The number is not written here; the commit just ends the
    // reading.
    const int seq = m_dadosDFe.DAODFe().ObterSeqEvento(m_dadosDFe.Codigo()) + 1;
    m_dadosDFe.Conexao().Commit();
    return seq;
}

void EmissaoDFe::enviarNoLote(int seq, const std::function<void()>& enviar) {
    try {
        enviar();
    } catch (...) {
        TDBQuery& h = m_dadosDFe.Cabecalho();
        // Any exception counts as a number used up: if 5 fails, 5 is stored and the next attempt
        // takes 6. On success nothing is written here.
        gravarCabecalho([&] { h.FieldByName(QStringLiteral("IDLOTE_EVENTO")).SetAsInteger(seq); });
        throw;
    }
}

void EmissaoDFe::enviarEmailEvento(const QString& para, const std::function<void()>& carregar,
                                   const std::function<void(talvex::finance::EmailDocumentoOAuth&)>& anexar,
                                   const std::function<void()>& smtp) {
    std::unique_ptr<talvex::finance::EmailDocumentoOAuth> oauth;
    // Created before carregar, so a failure to set up the OAuth2 send raises before the
    // component's list is touched.
    if (!FTokenEmail.isEmpty())
        oauth = std::make_unique<talvex::finance::EmailDocumentoOAuth>(m_secaoEmail);
    carregar();
    if (!oauth) {
        smtp();
        return;
    }
    anexar(*oauth);
    oauth->Enviar({para}, Assunto, Mensagem);
}

void EmissaoDFe::LerConfiguracaoEmail() {
    // Replaces Assunto and Mensagem, so changes not yet written to the ini are lost.
    const ConfiguracaoEmail e = LerEmailDaOrigem(m_ini, m_secaoEmail, m_cnpj);
    FTokenEmail = e.Token;
    Assunto = e.Assunto;
    Mensagem = e.Mensagem;
}

void EmissaoDFe::GravarConfiguracaoEmail() {
    GravarEmailDaOrigem(m_ini, m_secaoEmail, m_cnpj, Assunto, Mensagem);
    // Read back so that the fields and the token match what the ini now holds.
    LerConfiguracaoEmail();
}

} // namespace talvex::transport
