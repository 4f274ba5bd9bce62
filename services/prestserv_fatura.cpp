/*
 * Prints a service order, its return, invoice or contract, or sends the document by e-mail or
 * WhatsApp, and gives invoices their numbers. Enviar drives it: it checks the order, the marked
 * instalments and the PDF folder, has NumerarNotaFatura number an invoice, gathers the print data
 * in impressao and hands it to imprimir, email or whatsApp. The printing itself is done by the
 * object held in ImpressosLocacao, which must be set beforehand. Everything runs on the order's
 * own connection, and several steps end its transaction with a rollback, so none of this may run
 * in the middle of an edit.
 */
#include "services/prestserv_fatura.h"

#include "data/opcoes_empresa.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "services/prestserv_dados.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace talvex::services {

// Returns the holder itself by reference, so the printing side can be installed by assigning to
// it. It starts null, and imprimir throws while it is.
std::shared_ptr<IImpressosLocacao>& ImpressosLocacao() {
    static std::shared_ptr<IImpressosLocacao> impressos;
    return impressos;
}

namespace {

const QString kWhatsApp = QStringLiteral("WhatsApp");

// The path with its links resolved: its deepest existing part made canonical, the parts not made yet
// appended as they are written.
QString resolvido(const QString& caminho) {
    // The path is made absolute and its ".." parts are folded before the climb, so the loop below
    // meets plain names.
    QString existente = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    QStringList resto;
    // Climbs until something exists, keeping the names passed in their order. With only /dados/emp
    // existing, /dados/emp/PDF/OrdemServico leaves existente at /dados/emp and resto as PDF,
    // OrdemServico.
    while (!QFileInfo::exists(existente) && existente != QDir::rootPath() && !existente.isEmpty()) {
        resto.prepend(QFileInfo(existente).fileName());
        existente = QFileInfo(existente).path();
    }
    // canonicalFilePath gives an empty text when the path can't be resolved; the empty result then
    // makes dentroDe answer false.
    const QString real = QFileInfo(existente).canonicalFilePath();
    if (real.isEmpty())
        return QString();
    return resto.isEmpty() ? real : QDir::cleanPath(real + u'/' + resto.join(u'/'));
}

// The file or folder lies inside the folder once links are resolved (the gateway reads it there). Parts
// not made yet, of either, are taken as written: a files folder that does not exist yet holds its own
// subfolders.
bool dentroDe(const QString& caminho, const QString& pasta) {
    const QString raiz = resolvido(pasta);
    const QString real = resolvido(caminho);
    // The comparison ends at a separator, so /dados/emp2 is not taken as inside /dados/emp. A root
    // that already ends in a slash gets no second one, and the folder counts as inside itself.
    return !raiz.isEmpty() && !real.isEmpty() &&
           (real == raiz || real.startsWith(raiz.endsWith(u'/') ? raiz : raiz + u'/'));
}

// Builds a PostgreSQL array literal for the cast in GravarNotaFatura: 1 and 3 become {1,3}, an
// empty list {}. Integers need no quoting.
QString arrayDe(const QList<int>& numeros) {
    QStringList t;
    for (int n : numeros)
        t << QString::number(n);
    return QStringLiteral("{%1}").arg(t.join(u','));
}

} // namespace

// Proposes the number shown in the confirmation question. It reserves nothing, so GravarNotaFatura
// draws again and compares. Whatever the connection has pending is rolled back first.
int ProximaNotaFatura(TDBConnection& c) {
    // Drawn and let go: the lock ends with the unit, and nothing was written.
    if (c.InTransaction())
        c.Rollback();
    int n = 0;
    try {
        n = c.ExecSQLScalar(QStringLiteral("select talvex_proxima_nota_fatura()")).toInt();
    } catch (...) {
        // A failed statement leaves the transaction open; it is ended before the error goes on, so
        // the connection can be used again.
        c.Rollback();
        throw;
    }
    c.Rollback();
    return n;
}

// Writes the invoice number in one transaction and returns it. A return other than g.Numero means
// that nothing was written and that the caller must confirm the new number: asked to write 120
// when another station has just used it, it draws 121, rolls back and returns 121.
int GravarNotaFatura(TDBConnection& c, const GravacaoNotaFatura& g) {
    if (c.InTransaction())
        c.Rollback();
    try {
        c.StartTransaction();
        int n = g.Numero;
        if (g.Novo) {
            // Drawn inside the transaction that writes, so the lock taken by the draw lasts until
            // the commit and two stations can't both write the same number.
            n = c.ExecSQLScalar(QStringLiteral("select talvex_proxima_nota_fatura()")).toInt();
            if (n != g.Numero) {
                c.Rollback();
                return n;
            }
        }
        // Invoice dates are stored at midnight, while DATA_OPERADOR keeps the time of day; both
        // come from the workstation's clock.
        const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
        const QDateTime agora = QDateTime::currentDateTime();
        if (g.InserirParcela) {
            // An order without instalments gets a single one, number 1, for its whole total (0
            // when null). It falls due on the order's DATA_FATURA, or today when that is null.
            // This has to run before the update below, which may overwrite DATA_FATURA with today.
            c.ExecSQL(
                QStringLiteral(
                    R"(insert into "VCTOVENDA" ("CODSERV", "NP", "CODCLI", "CODFORMAPAGTO", "PARCELA", )"
                    R"("N_FATURA", "VALOR", "DATA_FATURA", "VCTO", "OPERADOR", "DATA_OPERADOR") )"
                    R"(select s."CODSERV", 0, s."CODCLI", s."CODFORMAPAGTO", 1, :n, )"
                    R"(coalesce(s."TOTALSERV", 0), :hoje, coalesce(s."DATA_FATURA", :vcto), :op, :agora )"
                    R"(from "SERVICOS" s where s."CODSERV" = :c)"),
                {{QStringLiteral("n"), n},
                 {QStringLiteral("hoje"), hoje},
                 {QStringLiteral("vcto"), hoje},
                 {QStringLiteral("op"), g.Operador},
                 {QStringLiteral("agora"), agora},
                 {QStringLiteral("c"), g.CodServ}});
            // Fills the order's header only where N_FATURA is null or blank, so a number already
            // there stays with its date. The column is compared as text here, hence the number
            // passed as a string.
            c.ExecSQL(QStringLiteral(R"(update "SERVICOS" set "N_FATURA" = :n, "DATA_FATURA" = :hoje )"
                                     R"(where "CODSERV" = :c and coalesce(trim("N_FATURA"), '') = '')"),
                      {{QStringLiteral("n"), QString::number(n)},
                       {QStringLiteral("hoje"), hoje},
                       {QStringLiteral("c"), g.CodServ}});
        } else if (!g.Parcelas.isEmpty()) {
            // The "is null" condition keeps the number of an instalment that was numbered
            // elsewhere after the screen loaded it; such a row is passed over without an error.
            c.ExecSQL(QStringLiteral(R"(update "VCTOVENDA" set "N_FATURA" = :n, "DATA_FATURA" = :hoje, )"
                                     R"("OPERADOR" = :op, "DATA_OPERADOR" = :agora where "CODSERV" = :c and )"
                                     R"("N_FATURA" is null and "PARCELA" = any(cast(:p as integer[])))"),
                      {{QStringLiteral("n"), n},
                       {QStringLiteral("hoje"), hoje},
                       {QStringLiteral("op"), g.Operador},
                       {QStringLiteral("agora"), agora},
                       {QStringLiteral("c"), g.CodServ},
                       {QStringLiteral("p"), arrayDe(g.Parcelas)}});
        }
        c.Commit();
        return n;
    } catch (...) {
        // A lost transaction also needs the rollback, to bring the connection back to a usable
        // state before the error reaches the caller.
        if (c.InTransaction() || c.TransactionLost())
            c.Rollback();
        throw;
    }
}

// Keeps a reference to the order's data, which must outlive this object. The ini may be null:
// WhatsApp messages are then neither read nor remembered. Canal starts with the program's own
// channel and can be replaced afterwards.
PrestServFatura::PrestServFatura(PrestServDados& dados, int layout, TCustomIniFile* ini, QWidget* dono)
    : m_dados(dados), m_layout(layout), m_ini(ini), m_dono(dono) {
    Canal = [](QWidget* pai) { return talvex::finance::CanalWhatsAppBoletoDoPrograma(pai); };
}

QString PrestServFatura::PathFiles() {
    TDBConnection& c = m_dados.Conexao();
    // The company of the login; the first company when the code is unknown, as the options read it.
    const QString p =
        c.ExecSQLScalar(QStringLiteral(R"(select "PATH_FILES" from "CADEMP" order by ("CODEMP" = :e) desc, )"
                                       R"("CODEMP" limit 1)"),
                        {{QStringLiteral("e"), m_dados.Sessao().CodEmpresa}})
            .toString()
            .trimmed();
    // Even a select opens a transaction. It is closed here unless an edit is under way or
    // something may have been written, since the rollback would take that work with it.
    if (!m_dados.Editando() && !c.MayHaveWritten())
        c.Rollback();
    return p;
}

// Gives the folder without creating it; Enviar does that after its checks. An empty company path
// gives an empty result rather than a folder relative to the program.
QString PrestServFatura::PastaPdf() {
    const QString raiz = PathFiles();
    if (raiz.isEmpty())
        return QString();
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(raiz).filePath(QStringLiteral("PDF/OrdemServico"))));
}

// The name depends on the document and the order alone: order 57 gives NotaFaturaOS57.pdf,
// ContratoOS57.pdf or OS57.pdf. A return shares the last one with the order, so a later PDF of
// either goes to the same path.
QString PrestServFatura::NomePdf(TRelatorio relatorio, int codServ) {
    const char* prefixo = relatorio == TRelatorio::reNotaFatura ? "NotaFaturaOS"
                          : relatorio == TRelatorio::reContrato ? "ContratoOS"
                                                                : "OS";
    return QString::fromLatin1(prefixo) + QString::number(codServ) + QStringLiteral(".pdf");
}

// The ini key under which the last message text of a document type is kept; a return shares the
// key of the order.
QString PrestServFatura::ChaveMensagem(TRelatorio relatorio) {
    return relatorio == TRelatorio::reNotaFatura ? QStringLiteral("MensagemNotaFaturaOS")
           : relatorio == TRelatorio::reContrato ? QStringLiteral("MensagemContratoOS")
                                                 : QStringLiteral("MensagemOS");
}

bool PrestServFatura::personalizada() const {
    // The customer-specific order printout; older installations name the same choice after its layout.
    const auto& o = m_dados.Opcoes();
    // Either option is enough, but only in layout 4. The first is asked for only when
    // AcharOpcaoEmpresa finds it.
    return m_layout == 4 && ((talvex::data::AcharOpcaoEmpresa(QStringLiteral("OS_IMPRESSAO_PERSONALIZADA")) &&
                              o.Ligada(QStringLiteral("OS_IMPRESSAO_PERSONALIZADA"))) ||
                             o.Ligada(QStringLiteral("OPCAO_OS_LAYOUT_TOLM")));
}

// Collects what the printing side needs from the screen's choices and the loaded order. ArquivoPdf
// is left unset here; email and whatsApp fill it in on their own copy.
ImpressaoLocacao PrestServFatura::impressao(TRelatorio relatorio) const {
    ImpressaoLocacao i;
    i.Layout = m_layout;
    i.CodServ = m_dados.CodServ();
    i.Promissoria = Promissoria;
    using D = ImpressaoLocacao::Documento;
    switch (relatorio) {
    case TRelatorio::reOrdemServico:
    case TRelatorio::reDevolucao:
        i.Tipo = relatorio == TRelatorio::reDevolucao ? D::Devolucao : D::OrdemServico;
        i.Parcelas = Marcadas;
        if (personalizada()) {
            // Replaces the type chosen just above, for an order and a return alike, and adds the
            // hour-bank figures.
            i.Tipo = D::OrdemPersonalizada;
            i.BancoDeHoras = BancoDeHoras;
            i.OcultarValores = OcultarValores;
            i.TotalGeralHoras = m_dados.TotalGeralHoras();
            TDBQuery& h = m_dados.ZTBanco_Hora();
            if (h.Active() && !h.IsEmpty()) {
                // Reading the hours moves the cursor of the data set the screen shows, so the
                // operator's row is remembered and restored after the loop.
                const int marca = h.Bookmark();
                for (h.First(); !h.Eof(); h.Next())
                    i.BancoHoras << PeriodoHoras{h.FieldByName(QStringLiteral("DATA_INICIO")).AsDateTime(),
                                                 h.FieldByName(QStringLiteral("DATA_FINAL")).AsDateTime(),
                                                 h.FieldByName(QStringLiteral("Total_Hora")).AsFloat()};
                h.GotoBookmark(marca);
            }
        }
        break;
    case TRelatorio::reNotaFatura:
        i.Tipo = D::NotaFatura;
        i.Parcelas = Marcadas;
        break;
    case TRelatorio::reContrato:
        // The contract lists every instalment of the order.
        i.Tipo = D::Contrato;
        break;
    }
    return i;
}

void PrestServFatura::imprimir(ImpressaoLocacao i) {
    if (!ImpressosLocacao())
        throw ERUVeException(QStringLiteral("As impressões de ordens de serviço não estão instaladas nesta "
                                            "versão. Atualize o programa para imprimir."));
    ImpressosLocacao()->Imprimir(i);
}

// The order of the steps matters. Whatever can refuse the job cheaply comes first, so a bad folder
// or too many marks never leaves an invoice number written for a document that could not be
// produced.
void PrestServFatura::Enviar(TTipoEnvio tipo, TRelatorio relatorio) {
    const int cod = m_dados.CodServ();
    // An order being edited is refused because the look-ups and the numbering further on roll the
    // connection back, which would throw the edit away.
    if (cod <= 0 || m_dados.Editando())
        return;
    if (relatorio != TRelatorio::reContrato && Marcadas.size() > kMaxParcelasImpressao) {
        ShowMessage(
            QStringLiteral("Selecione no máximo %1 parcelas para a impressão!").arg(kMaxParcelasImpressao));
        return;
    }
    QString arquivo;
    // Paper needs no folder, so a company without a files path can still print.
    if (tipo != TTipoEnvio::teImpresso) {
        const QString raiz = PathFiles();
        if (raiz.isEmpty()) {
            ApplicationMessageBox(QStringLiteral("Configure o caminho de arquivos!"), kWhatsApp,
                                  MB_OK | MB_ICONINFORMATION);
            return;
        }
        const QString pasta = PastaPdf();
        // The gateway reads the file from the company's folder: a link out of it is refused before anything
        // is made there.
        if (tipo == TTipoEnvio::teWhatsApp && !dentroDe(pasta, raiz)) {
            ShowMessage(
                QStringLiteral("A pasta %1 fica fora do caminho de arquivos da empresa; o WhatsApp só "
                               "envia arquivos de dentro dele. Verifique o caminho de arquivos!")
                    .arg(pasta));
            return;
        }
        if (!QDir().mkpath(pasta) || !QFileInfo(pasta).isDir()) {
            ShowMessage(
                QStringLiteral("Não foi possível criar a pasta %1! Verifique o caminho de arquivos da "
                               "empresa e as permissões da pasta.")
                    .arg(pasta));
            return;
        }
        arquivo = QDir(pasta).filePath(NomePdf(relatorio, cod));
    }
    if (relatorio == TRelatorio::reNotaFatura && !NumerarNotaFatura())
        return;
    // Built after the numbering, which may clear Marcadas and reloads the order; data gathered
    // earlier would miss the new number.
    ImpressaoLocacao i = impressao(relatorio);
    switch (tipo) {
    case TTipoEnvio::teImpresso:
        imprimir(i);
        break;
    case TTipoEnvio::teEmail:
        email(relatorio, i, arquivo);
        break;
    case TTipoEnvio::teWhatsApp:
        whatsApp(relatorio, i, arquivo);
        break;
    }
}

QString PrestServFatura::doCliente(const char* coluna) {
    // The column comes from this file's fixed names; the customer is bound.
    TDBConnection& c = m_dados.Conexao();
    const QString v =
        c.ExecSQLScalar(
             QStringLiteral(R"(select "%1" from "CADCLI" where "CODCLI" = :c)")
                 .arg(QString::fromLatin1(coluna)),
             {{QStringLiteral("c"), m_dados.ZTPrestServ().FieldByName(QStringLiteral("CODCLI")).AsInteger()}})
            .toString();
    // Rolls back with no test for an edit, relying on Enviar having refused one already.
    c.Rollback();
    return v;
}

// The dialog is created before the PDF because its folder may decide where the file goes, and
// shown after it because it needs the finished file.
void PrestServFatura::email(TRelatorio relatorio, ImpressaoLocacao i, const QString& arquivo) {
    if (!AbrirEmailOS)
        throw ERUVeException(QStringLiteral("O envio de e-mail não está instalado nesta versão. Atualize o "
                                            "programa para enviar e-mails."));
    QStringList lista;
    // The customer's EMAIL may hold several addresses separated by semicolons; blank pieces are
    // dropped, so "a; ;b" gives a and b.
    for (const QString& e : doCliente("EMAIL").split(u';'))
        if (!e.trimmed().isEmpty())
            lista << e.trimmed();
    auto dialogo = AbrirEmailOS(m_dono, QStringLiteral("ServicoEmailL2"), lista);
    // The dialog's folder, when it names one that exists, takes the PDF; the name stays the one built here.
    QString destino = arquivo;
    // An empty folder, "." or one that doesn't exist leaves the file in the company's PDF folder.
    const QFileInfo pasta(dialogo->Pasta().trimmed());
    if (!pasta.filePath().isEmpty() && pasta.filePath() != QStringLiteral(".") && pasta.isDir())
        destino = QDir(QDir::cleanPath(pasta.absoluteFilePath())).filePath(NomePdf(relatorio, i.CodServ));
    i.ArquivoPdf = destino;
    imprimir(i);
    // Stops before the dialog is shown if printing returned without leaving a file.
    if (!QFileInfo(destino).isFile())
        throw ERUVeException(QStringLiteral("O PDF %1 não foi gerado; nada foi enviado.").arg(destino));
    dialogo->Mostrar(destino);
}

// Checks the channel, makes the PDF, lets the operator adjust number, text and attachments in the
// dialog, then sends what the dialog left in the request. Declining the dialog sends nothing and
// keeps the saved message as it was.
void PrestServFatura::whatsApp(TRelatorio relatorio, ImpressaoLocacao i, const QString& arquivo) {
    const talvex::finance::CanalWhatsAppBoleto canal =
        Canal ? Canal(m_dono) : talvex::finance::CanalWhatsAppBoleto{};
    if (!canal) {
        ShowMessage(
            QStringLiteral("O envio por WhatsApp não está disponível nesta estação. Verifique o servidor "
                           "do WhatsApp!"));
        return;
    }
    // The gateway may have gone since the screen showed: the sender would then give up without a word,
    // after the operator typed the message.
    if (!canal.Online()) {
        ApplicationMessageBox(QStringLiteral("O gateway do WhatsApp não respondeu; verifique se ele está "
                                             "ligado e tente de novo."),
                              kWhatsApp, MB_OK | MB_ICONWARNING);
        return;
    }
    i.ArquivoPdf = arquivo;
    imprimir(i);
    if (!QFileInfo(arquivo).isFile())
        throw ERUVeException(QStringLiteral("O PDF %1 não foi gerado; nada foi enviado.").arg(arquivo));
    const QString raiz = PathFiles();
    const QString fone = doCliente("TEL");
    const QString chave = ChaveMensagem(relatorio);
    talvex::finance::PedidoWhatsAppBoleto p;
    p.Anexos << arquivo;
    p.PastaArquivos = raiz;
    // Starts from the text last used for this type of document, or from an empty one without an
    // ini.
    p.Mensagem = m_ini ? m_ini->ReadString(kWhatsApp, chave, QString()) : QString();
    p.Numero = talvex::text::onlyDigits(fone);
    const QString n = QString::number(i.CodServ);
    p.Origem = relatorio == TRelatorio::reNotaFatura
                   ? QStringLiteral("Enviar Nota Fatura da Ordem de Serviço Nº ") + n
               : relatorio == TRelatorio::reContrato
                   ? QStringLiteral("Enviar Contrato da Ordem de Serviço Nº ") + n
                   : QStringLiteral("Enviar Ordem de Serviço Nº ") + n;
    if (!canal.Dialogo(p))
        return;
    // Saved before the attachments are checked, so the typed text is still there next time if one
    // of them is refused.
    if (m_ini) {
        m_ini->WriteString(kWhatsApp, chave, p.Mensagem);
        m_ini->UpdateFile();
    }
    // The dialog returns the attachments as one text separated by "|", and they may no longer be
    // just the PDF made here. One file outside the company's folder stops the whole sending.
    for (const QString& a : p.AnexosPipe.split(u'|', Qt::SkipEmptyParts))
        if (!dentroDe(a, raiz)) {
            ShowMessage(
                QStringLiteral("O arquivo %1 fica fora do caminho de arquivos da empresa e não pode ser "
                               "enviado pelo WhatsApp!")
                    .arg(a));
            return;
        }
    // The number is reduced to digits again because the operator may have retyped it with
    // punctuation.
    canal.Enviar(talvex::text::onlyDigits(p.Numero), p.Mensagem, p.AnexosPipe);
}

// Makes sure the marked instalments carry an invoice number, asking first. True means the invoice
// can be printed; false means no order, a wrong selection or a declined question. The number is
// looked for on the instalments, then on the order, and a new one is drawn last.
bool PrestServFatura::NumerarNotaFatura() {
    TDBQuery& v = m_dados.ZTVcto();
    TDBQuery& s = m_dados.ZTPrestServ();
    const int cod = m_dados.CodServ();
    if (cod <= 0)
        return false;
    const bool temParcelas = v.Active() && !v.IsEmpty();
    if (Marcadas.size() > kMaxParcelasImpressao) {
        ShowMessage(
            QStringLiteral("Selecione no máximo %1 parcelas para a impressão!").arg(kMaxParcelasImpressao));
        return false;
    }
    if (temParcelas && Marcadas.isEmpty()) {
        ShowMessage(QStringLiteral("Selecione a parcela que deseja emitir a Nota Fatura!"));
        if (OnSelecionarParcela)
            OnSelecionarParcela();
        return false;
    }
    // Without instalments any marks are left over from before, so they are cleared here and on the
    // screen. GravarNotaFatura will then insert the single instalment.
    if (!temParcelas) {
        Marcadas.clear();
        if (OnLimparMarcas)
            OnLimparMarcas();
    }
    // The marked instalments still without a number.
    QList<int> semNumero;
    // Rows are read by index, which leaves the cursor where the operator put it; the cursor's row
    // matters just below.
    if (temParcelas)
        for (int r = 0; r < v.RecordCount(); ++r)
            if (const int parcela = v.ValueAt(r, QStringLiteral("PARCELA")).toInt();
                Marcadas.contains(parcela) && v.ValueAt(r, QStringLiteral("N_FATURA")).isNull())
                semNumero << parcela;
    const TField& daParcela = v.FieldByName(QStringLiteral("N_FATURA"));
    int atual = temParcelas && !daParcela.IsNull() ? daParcela.AsInteger() : 0;
    // The cursor on an instalment that is not printed: the number the printed ones carry is the invoice's,
    // so that the question names the number the invoice shows.
    const auto numeroDaMarcada = [&v](int parcela) {
        for (int r = 0; r < v.RecordCount(); ++r)
            if (v.ValueAt(r, QStringLiteral("PARCELA")).toInt() == parcela)
                return v.ValueAt(r, QStringLiteral("N_FATURA")).toInt();
        return 0;
    };
    // Takes the first number found among the marked instalments. With the cursor on an unmarked
    // instalment 3, instalment 1 unnumbered and 2 carrying 88, the question names 88, and 1
    // receives 88 as well.
    if (temParcelas && !Marcadas.contains(v.FieldByName(QStringLiteral("PARCELA")).AsInteger()))
        for (int parcela : Marcadas)
            if (const int n = numeroDaMarcada(parcela); n > 0) {
                atual = n;
                break;
            }
    // The order keeps its number as text; a blank or non-numeric value converts to 0, which counts
    // as having none.
    const int daOrdem = s.FieldByName(QStringLiteral("N_FATURA")).AsString().trimmed().toInt();
    GravacaoNotaFatura g;
    g.CodServ = cod;
    g.Parcelas = semNumero;
    g.InserirParcela = !temParcelas;
    g.Operador = m_dados.Sessao().Usuario;
    // An existing number is reused and Novo stays false, so GravarNotaFatura draws nothing and
    // returns the same number, ending the loop on its first pass.
    g.Numero = atual > 0 ? atual : daOrdem;
    g.Novo = g.Numero <= 0;
    if (g.Novo)
        g.Numero = ProximaNotaFatura(m_dados.Conexao());
    // Repeats only when a new number was taken in the meantime: after 120 is confirmed and 121
    // comes back, the operator is asked about 121 before anything is written.
    for (;;) {
        if (MessageDlg(QStringLiteral("Confirma emissão da Nota Fatura n° %1?").arg(g.Numero), mtConfirmation,
                       mbYesNo) != mrYes)
            return false;
        // Every marked instalment already numbered: the invoice is produced again with its number.
        if (temParcelas && semNumero.isEmpty())
            return true;
        const int n = GravarNotaFatura(m_dados.Conexao(), g);
        if (n == g.Numero)
            break;
        // Another workstation took the number meanwhile: the one free now is asked for.
        g.Numero = n;
    }
    // Reloads the order so that the screen and the print data show the numbers just committed; the
    // rollback then ends the transaction of that reading and loses nothing.
    m_dados.VinculaCodServ(cod);
    m_dados.Conexao().Rollback();
    return true;
}

} // namespace talvex::services
