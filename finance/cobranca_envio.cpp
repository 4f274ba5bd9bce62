// Printing and mailing slips from the bank-slip screen: the titles rebuilt from the listed instalments and
// the send date.
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "data/tdm.h"
#include "finance/cobranca_bancaria.h"
#include "finance/cobranca_texto.h"
#include "finance/dao_recebimentos.h"
#include "finance/finance_exceptions.h"
#include "finance/movimentos.h"
#include "finance/nosso_numero.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include "data/utils.h"
#include "platform/base/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace talvex::finance {

// Works by overriding AgruparBoleto and TipoRemessa around the call to criarTitulo and putting
// both back on either way out. aNumTituloLista is the zero-based position of the title in the list
// being built.
void TCobrancaBancaria::criarTituloParaEnvio(const TParcelaBoleto& parcela, int aNumTituloLista,
                                             const Parametros& p) {
    // Both are members that outlive this call, so without the saved values one grouped instalment
    // would change how the next title is built.
    const bool agruparAntes = AgruparBoleto;
    const int tipoAntes = TipoRemessa;
    // The titles of a print or a mail carry the registration command when no instruction was chosen.
    if (TipoRemessa < 0 || TipoRemessa >= TiposRemessa().size())
        TipoRemessa = 1;
    // Both flags are needed: a row marked BOLETO_AGRUPADO without BOLETO_BANCO is built as a
    // single slip. The group's sum below also filters on bank and account, so an equal number in
    // another account adds nothing to it.
    AgruparBoleto = parcela.BOLETO_BANCO && parcela.BOLETO_AGRUPADO;
    try {
        if (AgruparBoleto) {
            // One slip for the group: its value is the sum of the instalments that share its number.
            m_somaAgrupado = Currency(
                m_dados.Conexao
                    ->ExecSQLScalar(
                        QStringLiteral(
                            R"(select coalesce(sum("VALOR"), 0) from "VCTOVENDA" where )"
                            R"("NOSSO_NUMERO" = cast(:nosso as numeric) and "NUM_BANCO" = :banco and )"
                            R"("NUM_CONTA" = :conta and "BOLETO_AGRUPADO" = true)"),
                        {{QStringLiteral("nosso"), parcela.NOSSO_NUMERO},
                         {QStringLiteral("banco"), parcela.NUM_BANCO},
                         {QStringLiteral("conta"), parcela.NUM_CONTA}})
                    .toDouble());
        }
        // A grouped slip is already one: nothing to mark again.
        criarTitulo(parcela, aNumTituloLista, ultimaParcela(parcela), p);
    } catch (...) {
        // The settings go back before the exception travels on, so a caller that catches it finds
        // them as they were.
        AgruparBoleto = agruparAntes;
        TipoRemessa = tipoAntes;
        throw;
    }
    AgruparBoleto = agruparAntes;
    TipoRemessa = tipoAntes;
}

// Fills the component's list from the instalments and returns how many titles it holds, or 0 when
// the account data cannot be loaded or there are no rows. The titles are built in one transaction:
// a failure at any row undoes the database work, empties the list and rethrows.
int TCobrancaBancaria::CarregarTitulosParaEnvio() {
    TDBConnection& db = *m_dados.Conexao;
    if (!AlimentaComponenteBoleto(QString(), true))
        return 0;
    Grade.clear();
    // After a transmission through the API the slips of that transmission are the ones to print or mail,
    // and the screen lists them from then on; otherwise the rows the screen listed.
    if (!FNossoNumeroCorrespondente.isEmpty() && UsaAPI())
        m_dados.Parcelas = m_dados.RecebimentosDAO->ConsultarBoletos(m_registradasAPI);
    // The loop runs over its own copy, which is cheap because QList shares its data, so its
    // references stay valid even if m_dados.Parcelas is replaced meanwhile.
    const QList<TParcelaBoleto> parcelas = m_dados.Parcelas;
    if (parcelas.isEmpty())
        return 0;
    try {
        const Parametros p = parametrosNF();
        // Read inside the try, so that a failure here takes the same rollback and cleanup as a
        // failure while a title is built.
        m_auxNossoNum = ProximoNossoNumero(db, conta("NUMBANCO"), conta("NUMCC"));
        QSet<QString> grupos;
        const int total = int(parcelas.size());
        // pos counts the rows looked at and titulos the slips made. With five rows, one of them a
        // deposit and two sharing a grouped slip, progress still reaches 5 of 5 while the titles
        // get positions 0, 1 and 2.
        int pos = 0, titulos = 0;
        for (const TParcelaBoleto& parcela : parcelas) {
            ++pos;
            if (OnProgresso)
                OnProgresso(pos, total);
            // With the API in use a row goes on only if its occurrence starts with 02; an empty
            // occurrence is skipped too.
            if (UsaAPI() && !parcela.TIPO_OCORRENCIA.startsWith(QStringLiteral("02")))
                continue;
            // An instalment paid by deposit is mailed its deposit data; it does not become a slip.
            if (parcela.TIPOPAGTO.trimmed() == QStringLiteral("DEPÓSITO"))
                continue;
            // The first row of a group stands for all of it, since criarTituloParaEnvio sums the
            // whole group. A second title would charge the same amount again.
            if (parcela.BOLETO_BANCO && parcela.BOLETO_AGRUPADO) {
                if (grupos.contains(parcela.NOSSO_NUMERO))
                    continue;
                grupos.insert(parcela.NOSSO_NUMERO);
            }
            // The position advances only here, after the skips above, so the titles are numbered
            // without gaps.
            criarTituloParaEnvio(parcela, titulos++, p);
        }
        db.Commit();
    } catch (...) {
        // Memory has to follow the database: after the rollback the titles already built no longer
        // match what is stored, so the list, the grid and the current title are dropped before the
        // rows are read again.
        db.Rollback();
        m_boleto->ListadeBoletos().Clear();
        Grade.clear();
        m_titulo = nullptr;
        RecarregarParcelas();
        throw;
    }
    RecarregarParcelas();
    return m_boleto->ListadeBoletos().Count();
}

// A column that does not exist and a null value both read as false, so callers need not test for
// either.
bool TCobrancaBancaria::CampoContaLogico(const char* coluna) const {
    TField* f = m_contas->FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() && f->AsBoolean();
}

// Builds a single title at position 0; it differs in name from the helper it calls only by the
// capital letter. An incomplete account throws here, where CarregarTitulosParaEnvio returns 0, and
// this method itself neither commits nor rolls back.
void TCobrancaBancaria::CriarTituloParaEnvio(const TParcelaBoleto& parcela) {
    if (!AlimentaComponenteBoleto(QString(), true))
        throw EFinanceiro(QStringLiteral("O cadastro da conta está incompleto; corrija-o e tente de novo."));
    criarTituloParaEnvio(parcela, 0, parametrosNF());
}

// Building and printing have separate try blocks because they fail at different stages: an error
// while building has been rolled back, while one in Imprimir comes after the commit and leaves the
// titles recorded. True means that Imprimir returned without an exception.
bool TCobrancaBancaria::ImprimirBoletos() {
    int titulos = 0;
    try {
        titulos = CarregarTitulosParaEnvio();
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Erro ao montar os boletos: ") + cobranca::mensagemDe(e), mtError, {mbOK});
        return false;
    }
    // Zero is not an exception: it also results when every row was skipped, for instance when all
    // were paid by deposit.
    if (titulos == 0) {
        ApplicationMessageBox(QStringLiteral("Nenhum boleto incluído/registrado!"),
                              QStringLiteral("Cobrança"), MB_OK | MB_ICONWARNING);
        return false;
    }
    try {
        m_boleto->Imprimir();
    } catch (const std::exception& e) {
        MessageDlg(cobranca::mensagemDe(e), mtError, {mbOK});
        return false;
    }
    return true;
}

// Stamps the current date and time on one instalment and commits at once, which also commits
// whatever else is pending on this connection.
void TCobrancaBancaria::AtualizarDataEnvio(int idParcela, const QString& ANumeroDocumento) {
    QString sql = QStringLiteral(R"(update "VCTOVENDA" set "DATA_EMAIL_BOLETO" = :dataEmailBOLETO)");
    QVariantMap p{{QStringLiteral("dataEmailBOLETO"), QDateTime::currentDateTime()},
                  {QStringLiteral("id"), idParcela}};
    // The column and its value are added together, so the statement and its parameters always
    // match. An empty number leaves the stored one as it is.
    if (!ANumeroDocumento.isEmpty()) {
        sql += QStringLiteral(R"(, "NUMERO_DOC" = :numero_doc)");
        p.insert(QStringLiteral("numero_doc"), ANumeroDocumento);
    }
    m_dados.Conexao->ExecSQL(sql + QStringLiteral(R"( where "ID_VCTOVENDA" = :id)"), p);
    m_dados.Conexao->Commit();
}

QString TCobrancaBancaria::ArquivoPdfSacado(const QString& pasta, const QString& nomeSemAcento) {
    // Only letters, digits, blanks, dots, hyphens and underscores; no leading dot: the name cannot leave
    // the folder nor hide in it.
    QString base;
    for (const QChar c : nomeSemAcento)
        base +=
            (c.isLetterOrNumber() && c.unicode() < 128) || c == u' ' || c == u'-' || c == u'_' || c == u'.'
                ? c
                : QChar(u'_');
    // Dots and blanks are stripped in one loop because removing one can expose the other. For
    // example, "..\x y" first becomes ".._x y" and ends as "_x y.pdf".
    while (base.startsWith(u'.') || base.startsWith(u' '))
        base.remove(0, 1);
    // A name made only of dots and blanks is empty by now and falls back to a fixed one.
    base = base.trimmed();
    if (base.isEmpty())
        base = QStringLiteral("boleto");
    // The cut to 120 characters comes before the extension is added, so a long name never loses
    // it.
    return QDir(pasta).filePath(base.left(120) + QStringLiteral(".pdf"));
}

// Sends the titles already in the component's list, so they must have been loaded before. Returns
// how many were sent; a title that fails or is declined in the dialog is skipped and the rest go
// on.
int TCobrancaBancaria::EnviarWhatsApp(const CanalWhatsAppBoleto& canal) {
    TListadeBoletos& lista = m_boleto->ListadeBoletos();
    if (lista.Count() == 0) {
        ApplicationMessageBox(QStringLiteral("Nenhum boleto incluído/registrado!"),
                              QStringLiteral("Cobrança"), MB_OK | MB_ICONWARNING);
        return 0;
    }
    // The channel is tested before Online is called on it, as it may not be set.
    if (!canal || !canal.Online()) {
        ApplicationMessageBox(QStringLiteral("O gateway do WhatsApp não respondeu; verifique se ele está "
                                             "ligado e tente de novo."),
                              QStringLiteral("WhatsApp"), MB_OK | MB_ICONWARNING);
        return 0;
    }
    int enviados = 0;
    for (int i = 0; i < lista.Count(); ++i) {
        TRUVeTitulo& t = *lista[i];
        // Leaves the loop rather than the method, so the rows are still reloaded at the end.
        if (Empresa.PATH_FILES.trimmed().isEmpty()) {
            ApplicationMessageBox(QStringLiteral("Configure o caminho de arquivos!"),
                                  QStringLiteral("WhatsApp"), MB_OK | MB_ICONINFORMATION);
            break;
        }
        const QString pasta = QDir(Empresa.PATH_FILES.trimmed()).filePath(QStringLiteral("PDF/Boleto"));
        if (!QDir().mkpath(pasta)) {
            ApplicationMessageBox(
                QStringLiteral("Não foi possível gerar o PDF. Entre em contato com o suporte"),
                QStringLiteral("Envio WhatsApp"), MB_OK | MB_ICONWARNING);
            continue;
        }
        // Accents go first because ArquivoPdfSacado replaces each non-ASCII letter: "São" gives
        // "Sao" here, but "S_o" without this step.
        const QString nome =
            m_dados.Utils ? m_dados.Utils->RemoveAcento(t.Sacado().NomeSacado) : t.Sacado().NomeSacado;
        const QString arquivo = ArquivoPdfSacado(pasta, nome);
        try {
            // QSaveFile writes to a temporary file and puts it in place only on commit, so a PDF
            // that fails halfway does not replace an earlier one of that name.
            QSaveFile pdf(arquivo);
            if (!pdf.open(QIODevice::WriteOnly))
                throw EFinanceiro(pdf.errorString());
            t.GerarPDF(pdf);
            if (!pdf.commit())
                throw EFinanceiro(pdf.errorString());
        } catch (const std::exception& e) {
            ApplicationMessageBox(
                QStringLiteral("Não foi possível gerar o PDF. Entre em contato com o suporte") +
                    QStringLiteral("\r\n") + cobranca::mensagemDe(e),
                QStringLiteral("Envio WhatsApp"), MB_OK | MB_ICONWARNING);
            continue;
        }
        PedidoWhatsAppBoleto pedido;
        pedido.Anexos << arquivo;
        pedido.PastaArquivos = Empresa.PATH_FILES.trimmed();
        pedido.Mensagem = m_dados.Ini ? m_dados.Ini->ReadString(QStringLiteral("WhatsApp"),
                                                                QStringLiteral("MensagemBoleto"), QString())
                                      : QString();
        pedido.Numero = t.Sacado().Fone.left(11);
        pedido.Origem = QStringLiteral("Enviar Boleto Cliente ") + t.Sacado().NomeSacado +
                        QStringLiteral(" Nº Documento ") + t.NumeroDocumento;
        if (!canal.Dialogo(pedido))
            continue;
        // The text is saved before sending, so the next title, which reads it from the settings
        // again, starts from this one even if this message fails.
        if (m_dados.Ini) {
            m_dados.Ini->WriteString(QStringLiteral("WhatsApp"), QStringLiteral("MensagemBoleto"),
                                     pedido.Mensagem);
            m_dados.Ini->UpdateFile();
        }
        if (!canal.Enviar(pedido.Numero, pedido.Mensagem, pedido.AnexosPipe))
            continue;
        ++enviados;
        // Without this test an empty number would match the first instalment that has no document
        // number and stamp the wrong row.
        if (t.NumeroDocumento.trimmed().isEmpty())
            continue;
        for (const TParcelaBoleto& parcela : m_dados.Parcelas)
            if (parcela.NUMERO_DOC.trimmed() == t.NumeroDocumento.trimmed()) {
                // Each date is committed as its message goes out, so a later failure does not lose
                // it. The empty argument keeps the stored document number.
                AtualizarDataEnvio(parcela.ID_VCTOVENDA, QString());
                break;
            }
    }
    RecarregarParcelas();
    return enviados;
}

} // namespace talvex::finance
