// Remittance and return files of the bank-slip screen.
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "data/tdm.h"
#include "finance/cobranca_bancaria.h"
#include "finance/cobranca_texto.h"
#include "finance/dao_recebimentos.h"
#include "finance/finance_exceptions.h"
#include "finance/movimentos.h"
#include "platform/base/dialogs.h"
#include "platform/base/rounding.h"
#include "platform/base/text_codec.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <algorithm>

namespace talvex::finance {
namespace {

using namespace cobranca;

const QString kTituloArquivos = QStringLiteral("Cobrança Bancária");

// Digits without leading zeros: how numbers of a file and of the register compare.
QString numeroSemZeros(const QString& texto) {
    // "000" comes out empty, so a field of zeros and a blank field compare as equal. "00123-4"
    // becomes "1234", which also makes punctuation irrelevant to the comparison.
    QString d = digitosDe(texto);
    while (d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    return d;
}

// Turns an account column into the number used as a query key. Blank text fails the conversion
// just like letters do, so an unfilled column raises EFinanceiro naming the column instead of
// silently becoming 0 and touching another key's counter.
qint64 inteiroDaConta(const QString& texto, const char* coluna) {
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw EFinanceiro(QStringLiteral("%1 da conta não é um número: \"%2\". Corrija o cadastro da conta.")
                              .arg(QString::fromLatin1(coluna), texto));
    return v;
}

// The first line of a file as the return reader decodes it.
QString primeiraLinhaDoArquivo(const QString& caminho) {
    // An unreadable file yields an empty line, the same as an empty file; LerRetornoArquivo then
    // turns it away at its header check rather than here.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // One block of 4096 bytes is enough for the header line of either layout the caller tells
    // apart, so a large return is not loaded twice in full.
    const QString texto = DecodeText(f.read(4096));
    QString linha = texto.section(QRegularExpression(QStringLiteral("\r\n|\r|\n")), 0, 0);
    // A byte order mark counts as a character. Left in place it would shift every fixed column by
    // one, and the header checks by position would look at the wrong characters.
    if (linha.startsWith(QChar(0xFEFF)))
        linha.remove(0, 1);
    return linha;
}

// One instalment paid by a slip. lancarRetorno creates it with just the id; lerParcelaRetorno
// fills the rest once the row is locked, so the zeros and empty texts mean "not read yet" until
// that call returns true.
struct ParcelaRetorno {
    int id = 0;
    int codcli = 0;
    QString razaoSocial, tipoPagto, descricao;
    double valorPago = 0, percentual = 0;
    bool agrupado = false;
    int codVenda = 0, codServ = 0, codAvulso = 0, parcela = 0;
    QDate vcto;
};

// The instalment a return names, locked until the commit: a second reading of the same file elsewhere waits
// and then sees the payment. False when it is gone.
bool lerParcelaRetorno(TDBConnection& db, ParcelaRetorno& p) {
    TDBQuery r(&db);
    // The left join keeps an instalment whose customer is missing from CADCLI. "of v" limits the
    // lock to the instalment row: the customer is not locked, and a row on the optional side of an
    // outer join could not be.
    r.SQL.SetText(QStringLiteral(
        R"(select v."CODCLI", v."TIPOPAGTO", v."DESCRICAO", v."VALORPAGO", v."BOLETO_AGRUPADO", )"
        R"(v."BOLETO_AGRUPADO_PERCENT", v."CODVENDA", v."CODSERV", v."CODREC_AVULSO", v."PARCELA", )"
        R"(v."VCTO", c."RAZAOSOC" from "VCTOVENDA" v left join "CADCLI" c on c."CODCLI" = v."CODCLI" )"
        R"(where v."ID_VCTOVENDA" = :id for update of v)"));
    r.ParamByName(QStringLiteral("id")).SetAsInteger(p.id);
    r.Open();
    if (r.IsEmpty())
        return false;
    p.codcli = r.FieldByName(QStringLiteral("CODCLI")).AsInteger();
    p.razaoSocial = r.FieldByName(QStringLiteral("RAZAOSOC")).AsString();
    p.tipoPagto = r.FieldByName(QStringLiteral("TIPOPAGTO")).AsString();
    p.descricao = r.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    // Read under the lock, so it already reflects a payment committed by another workstation or
    // made earlier in this same transaction. lancarRetorno relies on this value to avoid paying
    // twice.
    p.valorPago = r.FieldByName(QStringLiteral("VALORPAGO")).AsFloat();
    p.agrupado = r.FieldByName(QStringLiteral("BOLETO_AGRUPADO")).AsBoolean();
    p.percentual = r.FieldByName(QStringLiteral("BOLETO_AGRUPADO_PERCENT")).AsFloat();
    p.codVenda = r.FieldByName(QStringLiteral("CODVENDA")).AsInteger();
    p.codServ = r.FieldByName(QStringLiteral("CODSERV")).AsInteger();
    p.codAvulso = r.FieldByName(QStringLiteral("CODREC_AVULSO")).AsInteger();
    p.parcela = r.FieldByName(QStringLiteral("PARCELA")).AsInteger();
    p.vcto = r.FieldByName(QStringLiteral("VCTO")).AsDate();
    return true;
}

// The bank account's entry of a return's credit.
LancamentoConta lancamentoDoRetorno(const ParcelaRetorno& p, TRUVeTitulo& t, double credito, int codCC,
                                    const QString& usuario, int dias) {
    // Builds the entry without saving it; lancarRetorno passes it to LancarConta. The instalment's
    // origin gives the entry its origin type, its code and the label that opens the description.
    LancamentoConta l;
    l.CodCC = codCC;
    QString rotulo;
    // The three tests are not exclusive and the last match wins: a service code overrides a loose
    // receipt, which overrides a sale. Reordering them changes the origin of an instalment that
    // carries more than one code.
    if (p.codVenda > 0) {
        l.Origem = TOrigemMovimento::omVenda;
        l.Codigo = p.codVenda;
        rotulo = QStringLiteral("Saída: ");
    }
    if (p.codAvulso > 0) {
        l.Origem = TOrigemMovimento::omRecAvulso;
        l.Codigo = p.codAvulso;
        rotulo = QStringLiteral("Rec. Avulso: ");
    }
    if (p.codServ > 0) {
        l.Origem = TOrigemMovimento::omServico;
        l.Codigo = p.codServ;
        rotulo = QStringLiteral("Serv.: ");
    }
    l.Parcela = p.parcela;
    // Reads like "Saída: 120 - customer - payment type Descrição: text". The payment type is the
    // one read before the update, not the 'BOLETO' that the payment writes to the instalment.
    l.Descricao = rotulo + QString::number(l.Codigo) + QStringLiteral(" - ") + p.razaoSocial +
                  QStringLiteral(" - ") + p.tipoPagto + QStringLiteral(" Descrição: ") + p.descricao;
    l.Valor = Currency(credito);
    // The bank has already credited the money, so the entry goes in as cleared.
    l.Compensado = true;
    l.DataEmissao = QDateTime(QDate::currentDate(), QTime(0, 0));
    // The credit date leads and the occurrence date stands in for it. The account's days are added
    // to either one; with neither date the entry takes the present moment and no days are added.
    const QDate base = t.DataCredito.isValid() ? t.DataCredito : t.DataOcorrencia;
    l.DataVcto =
        base.isValid() ? QDateTime(base, QTime::currentTime()).addDays(dias) : QDateTime::currentDateTime();
    l.Operador = usuario;
    return l;
}

// The grid row of a return's slip; the credit columns when it pays.
void linhaDoRetorno(QStringList& g, TRUVeTitulo& t, bool liquidada, bool semParcelas, double ultimoCredito,
                    int dias) {
    // Columns 0 to 2 belong to lancarRetorno, which knows the instalment; this fills 3 onwards.
    // The row must already have at least 19 cells, since they are written by index.
    g[3] = valorGrade(t.ValorDocumento().toDouble());
    g[4] = t.NumeroDocumento;
    g[5] = t.SeuNumero;
    g[6] = t.OcorrenciaOriginal.Descricao();
    g[8] = t.NossoNumero();
    g[9] = t.Carteira();
    g[10] = dataGrade(t.DataOcorrencia);
    if (liquidada) {
        // Without a matching instalment no credit was worked out, so received less fee is shown:
        // 100.00 with a fee of 2.00 gives 98.00. Otherwise it is the credit of the last instalment
        // handled, which for a grouped slip is that instalment's share and not the whole slip.
        g[7] =
            valorGrade(semParcelas ? (t.ValorRecebido - t.ValorDespesaCobranca).toDouble() : ultimoCredito);
        g[11] = dataGrade(t.DataCredito.isValid() ? t.DataCredito.addDays(dias) : QDate());
        g[12] = valorGrade(t.ValorIOF.toDouble());
        g[13] = valorGrade(t.ValorAbatimento.toDouble());
        g[14] = valorGrade(t.ValorDesconto.toDouble());
        g[15] = valorGrade(t.ValorMoraJuros);
        g[16] = valorGrade(t.ValorOutrosCreditos.toDouble());
        g[17] = valorGrade(t.ValorDespesaCobranca.toDouble());
        g[18] = valorGrade(t.ValorOutrasDespesas.toDouble());
    }
}

} // namespace

// A copy of the bank component's beneficiary at one moment. Reading a return changes the
// component's own values, so the account's must be held apart to compare the two.
struct TCobrancaBancaria::Beneficiario {
    int banco = 0;
    QString cnpj, agencia, conta, contaDigito, codigo, convenio;
};

// ----------------------------------------------------------------------------------------------------------
// Remittance

QString TCobrancaBancaria::NomeArquivoRemessa(const QString& banco, const QDate& dia, int numero,
                                              const QString& codigoCedente, const QString& pasta) {
    // Outside bank 748 the name is the day and the file number: day 7 with number 42 gives
    // E0700042.REM. The month is not part of it. The padding is a minimum width, so a number above
    // 99999 lengthens the name.
    const QString dd = QStringLiteral("%1").arg(dia.day(), 2, 10, QLatin1Char('0'));
    if (banco.trimmed() != QStringLiteral("748"))
        return QStringLiteral("E") + dd + QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0')) +
               QStringLiteral(".REM");
    // One character per month, with O, N and D for October to December, keeps the month to a
    // single position. Code 12345 on 5 October gives 12345O05.CRM. The date must be valid, because
    // the month indexes this table.
    static const char kMeses[] = "123456789OND";
    const QString base = codigoCedente.trimmed() + QLatin1Char(kMeses[dia.month() - 1]) + dd;
    const QDir dir(pasta);
    QString nome = base + QStringLiteral(".CRM");
    // The file number is not in this name, so further files of the same day differ by extension:
    // .CRM first, then .RM2, .RM3 and so on. The answer depends on what the folder holds at the
    // time of the call.
    for (int n = 2; n <= 10 && QFileInfo::exists(dir.filePath(nome)); ++n)
        nome = base + QStringLiteral(".RM") + QString::number(n);
    return nome;
}

// Looks up the highest number recorded for the account and reserves nothing. GerarRemessaArquivo
// takes its number from talvex_proxima_remessa, so this result must not be used to number a file.
QString TCobrancaBancaria::ObterSequenciaRemessa() {
    const QVariant seq = m_dados.Conexao->ExecSQLScalar(
        QStringLiteral(R"(select max("N_SEQ_ARQUIVO_REMESSA") as seq from "AUX_N_SEQ_ARQUIVO_REMESSA" )"
                       R"(where "N_BANCO" = :num_banco and "N_CONTA" = :num_conta)"),
        {{QStringLiteral("num_banco"), inteiroDaConta(conta("NUMBANCO"), "NUMBANCO")},
         {QStringLiteral("num_conta"), inteiroDaConta(conta("NUMCC"), "NUMCC")}});
    // max() over no rows still returns one row holding null; an account that has not sent a
    // remittance therefore gives an empty text, not "0".
    return seq.isNull() ? QString() : seq.toString();
}

// Numbers the file, builds it in memory, marks its instalments, writes a temporary file, commits
// the database and finally renames the file. The order matters: everything that can fail before
// the commit is undone with it, and just the rename is left for afterwards.
bool TCobrancaBancaria::GerarRemessaArquivo() {
    if (m_dados.Parcelas.isEmpty() || m_boleto->ListadeBoletos().IsEmpty()) {
        ShowMessage(QStringLiteral("Nenhum boleto incluído!"));
        return false;
    }
    // An account of the bank's API transmits its titles instead of writing a file.
    if (m_contaEscolhida && UsaAPI())
        return RegistrarBoletosAPI();
    TDBConnection& db = *m_dados.Conexao;
    // Declared outside the try because it outlives the database commit. If the function leaves
    // without calling commit on it, the temporary file is discarded and the final name is
    // untouched.
    QSaveFile arquivo;
    QString nome;
    try {
        if (!AlimentaComponenteBoleto(QString(), false))
            return false;
        const qint64 banco = inteiroDaConta(conta("NUMBANCO"), "NUMBANCO");
        const qint64 numConta = inteiroDaConta(conta("NUMCC"), "NUMCC");
        const QString pasta = m_boleto->DirArqRemessa.trimmed();
        if (pasta.isEmpty())
            throw EFinanceiro(QStringLiteral("informe a pasta de remessa no cadastro da conta."));
        // mkpath also succeeds when the folder already exists, so a false here is a real failure
        // to create it.
        if (!QDir().mkpath(pasta))
            throw EFinanceiro(QStringLiteral("não foi possível criar a pasta de remessa %1.").arg(pasta));

        // From the account's counter, recorded at once and locked: a second workstation of the same account
        // waits for our commit, and a failure rolls the number back with the rest.
        const int numero =
            db.ExecSQLScalar(QStringLiteral("select talvex_proxima_remessa(:num_banco, :num_conta)"),
                             {{QStringLiteral("num_banco"), banco}, {QStringLiteral("num_conta"), numConta}})
                .toInt();
        const QDate hoje = QDate::currentDate();
        m_boleto->NomeArqRemessa =
            NomeArquivoRemessa(conta("NUMBANCO"), hoje, numero, conta("CODIGO_CEDENTE"), pasta);
        m_boleto->DataArquivo = hoje;
        m_boleto->NumeroArquivo = numero;
        // Generating into memory lets the instalments be marked from the finished titles before
        // anything reaches the disk. The returned name is the path the file is saved under.
        QBuffer conteudo;
        conteudo.open(QIODevice::WriteOnly);
        nome = m_boleto->GerarRemessaStream(numero, conteudo);

        // Only the instalments whose titles are in the file carry its number.
        QSet<QString> noArquivo;
        for (int i = 0; i < m_boleto->ListadeBoletos().Count(); ++i) {
            TRUVeTitulo& t = *m_boleto->ListadeBoletos()[i];
            // Our number and document together identify a title. Going through an integer drops
            // leading zeros on both sides, so "00012345" with document "101/1" matches "12345" as
            // "12345|101/1". The key of the instalments below must be built in exactly the same
            // way.
            noArquivo.insert(QString::number(t.NossoNumero().toLongLong()) + QLatin1Char('|') +
                             t.NumeroDocumento.trimmed());
        }
        const int total = int(m_dados.Parcelas.size());
        int pos = 0;
        for (const TParcelaBoleto& parcela : m_dados.Parcelas) {
            ++pos;
            // Called before the skip below, so the progress reaches the total even when some
            // instalments are not in the file.
            if (OnProgresso)
                OnProgresso(pos, total);
            const QString chave = QString::number(parcela.NOSSO_NUMERO.toLongLong()) + QLatin1Char('|') +
                                  parcela.NUMERO_DOC.trimmed();
            if (!parcela.BOLETO_BANCO || !noArquivo.contains(chave))
                continue;
            db.ExecSQL(
                QStringLiteral(R"(update "VCTOVENDA" set "GEROU_REMESSA" = true, )"
                               R"("N_SEQ_ARQUIVO" = :n_seq_arquivo where "ID_VCTOVENDA" = :id)"),
                {{QStringLiteral("n_seq_arquivo"), numero}, {QStringLiteral("id"), parcela.ID_VCTOVENDA}});
        }
        // Written beside its place; renamed into it only after the marks and the number are committed.
        arquivo.setFileName(nome);
        // A short write counts as a failure too. Throwing here, still before the commit, gives
        // back the number and the marks along with the file.
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo.data()) != conteudo.data().size())
            throw EFinanceiro(
                QStringLiteral("falha ao gravar o arquivo %1: %2").arg(nome, arquivo.errorString()));
        db.Commit();
    } catch (const std::exception& e) {
        // Undoes the number and the marks in one go. The instalments are then reloaded, as they
        // are after success.
        db.Rollback();
        arquivo.cancelWriting();
        MessageDlg(QStringLiteral("Erro ao gerar remessa: ") + mensagemDe(e), mtError, {mbOK});
        RecarregarParcelas();
        return false;
    }
    // The database is already committed, so a failed rename cannot take back the number or the
    // marks. The message says so, and the result is false because there is no file to send.
    if (!arquivo.commit()) {
        MessageDlg(QStringLiteral("A remessa %1 foi numerada e as parcelas marcadas, mas o arquivo não pôde "
                                  "ser gravado (%2). Gere a remessa novamente.")
                       .arg(nome, arquivo.errorString()),
                   mtError, {mbOK});
        RecarregarParcelas();
        return false;
    }
    RecarregarParcelas();
    ShowMessage(QStringLiteral("Remessa gerada: ") + QFileInfo(nome).fileName());
    return true;
}

// ----------------------------------------------------------------------------------------------------------
// Return

bool TCobrancaBancaria::Liquida(TRUVeTipoOcorrencia t) {
    using O = TRUVeTipoOcorrencia;
    // Exact list of the occurrences that let lancarRetorno book a payment. Adding one here makes
    // returns with it settle instalments; the partial settlement is not in it and has its own
    // test.
    static const O liquidacoes[] = {O::toRetornoLiquidado,
                                    O::toRetornoLiquidadoAposBaixaOuNaoRegistro,
                                    O::toRetornoLiquidadoEmCartorio,
                                    O::toRetornoLiquidadoEmCartorioEmCondicionalComChequeDoDevedor,
                                    O::toRetornoLiquidadoOnLine,
                                    O::toRetornoLiquidadoPorConta,
                                    O::toRetornoLiquidadoSaldoRestante,
                                    O::toRetornoLiquidadoSemRegistro,
                                    O::toRetornoLiquidadoTituloDescontado};
    return std::find(std::begin(liquidacoes), std::end(liquidacoes), t) != std::end(liquidacoes);
}

// Kept apart from Liquida: a partial settlement fills the credit columns of the grid and is
// counted, but does not pay the instalment or create an account entry.
bool TCobrancaBancaria::LiquidacaoParcial(TRUVeTipoOcorrencia t) {
    return t == TRUVeTipoOcorrencia::toRetornoLiquidadoParcialmente;
}

QString TCobrancaBancaria::DocumentoDoRetorno(const QString& numeroDocumento) {
    QString doc = numeroDocumento.trimmed();
    // Shortens a run of S by one letter: "101SS" becomes "101S" and "101SSS" becomes "101SS".
    // Longest runs are tried first and the loop stops at the first hit; going on would cut the
    // same run again. A single S stays as it is.
    for (int n = 5; n >= 2; --n) {
        const QString corrida(n, QLatin1Char('S'));
        if (doc.contains(corrida)) {
            doc.replace(corrida, QString(n - 1, QLatin1Char('S')));
            break;
        }
    }
    return doc;
}

// Called twice in a reading: before LerRetorno for the account's values, and from
// beneficiarioDiferente afterwards for what the component then holds.
TCobrancaBancaria::Beneficiario TCobrancaBancaria::beneficiario() const {
    const TRUVeCedente& c = *m_boleto->Cedente();
    Beneficiario b;
    b.banco = m_boleto->Banco()->Numero();
    b.cnpj = c.CNPJCPF();
    b.agencia = c.Agencia();
    b.conta = c.Conta();
    b.contaDigito = c.ContaDigito;
    b.codigo = c.CodigoCedente;
    b.convenio = c.Convenio;
    return b;
}

// What the file names of its beneficiary that is not the chosen account's; empty when all agrees. The
// readers take the beneficiary from the file over the account's values, so what the file does not carry
// stays the account's and agrees.
QString TCobrancaBancaria::beneficiarioDiferente(const Beneficiario& daConta) const {
    const Beneficiario arq = beneficiario();
    // Compares digits alone, so a formatted CNPJ equals the bare one and "0123" equals "123". Two
    // blanks agree.
    const auto igual = [](const QString& a, const QString& b) {
        return numeroSemZeros(a) == numeroSemZeros(b);
    };
    // The file may carry the last digits only, as the banks' own checks allow.
    const auto terminaCom = [](const QString& daConta, const QString& doArquivo) {
        // Zeros are stripped from the file's side because it pads its fields: "000345" ends
        // account "12345". A number that is blank or all zeros says nothing about the account and
        // agrees.
        const QString a = numeroSemZeros(doArquivo);
        return a.isEmpty() || digitosDe(daConta).endsWith(a);
    };
    QStringList diferencas;
    if (arq.banco != daConta.banco)
        diferencas << QStringLiteral("banco %1").arg(arq.banco, 3, 10, QLatin1Char('0'));
    if (!igual(arq.cnpj, daConta.cnpj))
        diferencas << QStringLiteral("CNPJ/CPF %1").arg(arq.cnpj);
    if (!igual(arq.agencia, daConta.agencia))
        diferencas << QStringLiteral("agência %1").arg(arq.agencia);
    // Tried with and without the check digit, since a file may join the two: account 12345 with
    // digit 6 also accepts "0123456".
    if (!igual(arq.conta, daConta.conta) && !terminaCom(daConta.conta, arq.conta) &&
        !terminaCom(daConta.conta + daConta.contaDigito, arq.conta))
        diferencas << QStringLiteral("conta %1")
                          .arg(arq.conta + (arq.contaDigito.trimmed().isEmpty()
                                                ? QString()
                                                : QLatin1Char('-') + arq.contaDigito));
    // A code may come as the bank composes it around the account's code (branch, zeros, code).
    const auto codigoOk = [&](const QString& doArquivo) {
        // With account code 4321, a file's "0123004321" is reduced to "123004321" and accepted
        // because it ends in 4321.
        const QString a = numeroSemZeros(doArquivo);
        if (a.isEmpty())
            return true;
        for (const QString& c : {daConta.codigo, daConta.convenio}) {
            const QString n = numeroSemZeros(c);
            // The empty test is essential: every text ends with an empty one, so an account
            // without a code or agreement number would otherwise accept the code of any other
            // account.
            if (!n.isEmpty() && a.endsWith(n))
                return true;
        }
        // The last accepted form is the account number itself, alone or followed by its check
        // digit.
        return igual(a, daConta.conta) || igual(a, daConta.conta + daConta.contaDigito);
    };
    // The agreement number is looked at only when the code agrees, so the message names at most
    // one of the two.
    if (!igual(arq.codigo, daConta.codigo) && !codigoOk(arq.codigo))
        diferencas << QStringLiteral("código %1").arg(arq.codigo);
    else if (!igual(arq.convenio, daConta.convenio) && !codigoOk(arq.convenio))
        diferencas << QStringLiteral("convênio %1").arg(arq.convenio);
    return diferencas.join(QStringLiteral(", "));
}

// Every check comes before the first database write: account, folder, file name, header, then
// beneficiary. Posting follows in a single transaction, and the file moves to Processados after
// the commit. True means the titles were posted, even if the move failed.
bool TCobrancaBancaria::LerRetornoArquivo() {
    UltimoRetorno = TResumoRetorno();
    if (!m_contaEscolhida || conta("NUMBANCO").isEmpty()) {
        ApplicationMessageBox(
            QStringLiteral("Selecione o Titular ou verifique se o número do banco está correto!"),
            kTituloArquivos, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (UsaAPI()) {
        MessageDlg(
            QStringLiteral("A conta trabalha pela API do banco: use \"&Consultar\" para pedir ao banco o "
                           "estado dos boletos."),
            mtWarning, {mbOK});
        return false;
    }
    Beneficiario daConta;
    try {
        if (!AlimentaComponenteBoleto(conta("CNAB_RET"), true))
            return false;
        // Must be taken before LerRetorno, which replaces these values with the file's; taken
        // later, the comparison would set the file against itself.
        daConta = beneficiario();
    } catch (const std::exception& e) {
        MessageDlg(mensagemDe(e), mtError, {mbOK});
        return false;
    }
    m_boleto->LeCedenteRetorno = true;
    const QString pasta = m_boleto->DirArqRetorno;
    QString escolhido;
    if (!PromptForOpenFile(escolhido,
                           QStringLiteral("Arquivos RETORNO (*.RET)|*.RET;*.ret|Arquivos RETORNO (*.CRT)|"
                                          "*.CRT;*.crt|Todos os Arquivos (*.*)|*.*"),
                           pasta, QString(), QStringLiteral("Selecione o RETORNO")))
        escolhido.clear();
    m_boleto->DataArquivo = QDate::currentDate();
    m_boleto->DataCreditoLanc = QDate::currentDate();
    m_boleto->NomeArqRetorno = QFileInfo(escolhido).fileName();
    // A cancelled dialog arrives here as well: it leaves the choice empty, and so the file name.
    if (m_boleto->NomeArqRetorno.isEmpty()) {
        MessageDlg(QStringLiteral("NomeArqRetorno deve ser informado."), mtError, {mbOK});
        return false;
    }
    // The file read is the one picked, and it must be in the account's return folder.
    const QString pastaCanonica =
        pasta.trimmed().isEmpty() ? QString() : QFileInfo(pasta).canonicalFilePath();
    const QString caminho = QDir(pasta).filePath(m_boleto->NomeArqRetorno);
    // Links resolved: a link in the folder to a file elsewhere is not the folder's file.
    const QFileInfo info(escolhido);
    // The canonical path of a missing file is empty, so for one its folder is resolved instead. A
    // name typed wrongly in the right folder then passes this check and gets the clearer "not
    // found" message below.
    const QString pastaDoArquivo = info.exists() ? QFileInfo(info.canonicalFilePath()).absolutePath()
                                                 : QFileInfo(info.absolutePath()).canonicalFilePath();
    // A blank or missing return folder resolves to an empty path. Testing for that first keeps two
    // empty paths from counting as the same folder.
    if (pastaCanonica.isEmpty() || pastaDoArquivo != pastaCanonica) {
        MessageDlg(
            QStringLiteral("O arquivo de retorno deve estar na pasta de retorno da conta:\r\n%1\r\nCopie o "
                           "arquivo para essa pasta ou corrija a pasta no cadastro da conta.")
                .arg(pasta),
            mtError, {mbOK});
        return false;
    }
    if (!QFileInfo(caminho).isFile()) {
        MessageDlg(QStringLiteral("Arquivo não encontrado:\r\n") + caminho, mtError, {mbOK});
        return false;
    }
    // The moved file is the record of a reading, recognised by name alone: another file with the
    // same name is refused whatever it contains.
    const QString processados = QDir(pasta).filePath(QStringLiteral("Processados"));
    if (QFileInfo::exists(QDir(processados).filePath(m_boleto->NomeArqRetorno))) {
        MessageDlg(QStringLiteral("Arquivo de retorno ja foi processado!"), mtError, {mbOK});
        return false;
    }

    // A remittance picked by mistake is named by its status and not read.
    const QString linha = primeiraLinhaDoArquivo(caminho);
    QString direita = linha;
    while (!direita.isEmpty() && direita.back().isSpace())
        direita.chop(1);
    // Width without trailing blanks picks the layout. Up to 240 characters, the 143rd must be "2";
    // beyond that the line must start with "02". Blanks are cut from a copy, so the positions are
    // still counted on the line as read. An empty line fails here too.
    if (direita.size() <= 240 ? linha.mid(142, 1) != QStringLiteral("2")
                              : !linha.startsWith(QStringLiteral("02"))) {
        ShowMessage(QStringLiteral("Arquivo de REMESSA. Status: ") +
                    (direita.size() <= 240 ? linha.mid(171, 20) : linha.mid(2, 6)));
        return false;
    }
    try {
        // Parses the file into the list of titles; the database is untouched until lancarRetorno.
        m_boleto->LerRetorno();
    } catch (const std::exception& e) {
        MessageDlg(mensagemDe(e), mtError, {mbOK});
        return false;
    }
    // Can only be asked once the file is read, and must be answered before posting: otherwise the
    // payments would go to the account chosen on the screen.
    const QString outro = beneficiarioDiferente(daConta);
    if (!outro.isEmpty()) {
        MessageDlg(QStringLiteral("O arquivo de retorno não é da conta escolhida (%1). Escolha a conta do "
                                  "arquivo; nada foi lançado.")
                       .arg(outro),
                   mtError, {mbOK});
        return false;
    }

    TDBConnection& db = *m_dados.Conexao;
    // The return's events are shown in the grid; they must not stay as titles a remittance would write.
    struct Esvaziar {
        TListadeBoletos& lista;
        ~Esvaziar() { lista.Clear(); }
    } esvaziar{m_boleto->ListadeBoletos()};
    try {
        lancarRetorno();
        // One commit for the whole file: an error on the tenth title also undoes the nine before
        // it, and the file can be read again from the start.
        db.Commit();
    } catch (const std::exception& e) {
        db.Rollback();
        // The counts gathered so far describe work that was just rolled back, so they are cleared
        // with it.
        UltimoRetorno = TResumoRetorno();
        MessageDlg(QStringLiteral("Erro ao processar o retorno: %1\r\nNada foi lançado e o arquivo ficou na "
                                  "pasta de retorno.")
                       .arg(mensagemDe(e)),
                   mtError, {mbOK});
        return false;
    }
    const QString destino = QDir(processados).filePath(m_boleto->NomeArqRetorno);
    // Moved after the commit, so a file in Processados has been posted. If the move fails the
    // payments stand, and a second reading does not repeat them because lancarRetorno skips the
    // payment of an instalment that already has a paid value.
    if (!QDir().mkpath(processados) || !QFile::rename(caminho, destino)) {
        MessageDlg(QStringLiteral("Os títulos foram lançados, mas o arquivo não pôde ser movido para:\r\n%1")
                       .arg(destino),
                   mtError, {mbOK});
        return true;
    }
    QString resumo = QStringLiteral("%1 Título(s) processado(s) com sucesso!").arg(UltimoRetorno.Lidos) +
                     QStringLiteral("\r%1 baixado(s); %2 não encontrado(s).")
                         .arg(UltimoRetorno.Baixados)
                         .arg(UltimoRetorno.NaoEncontrados);
    if (UltimoRetorno.Parciais > 0)
        resumo += QStringLiteral("\r%1 liquidação(ões) parcial(is) não baixada(s): confira na grade.")
                      .arg(UltimoRetorno.Parciais);
    ShowMessage(resumo);
    return true;
}

// Records each event on its instalments, books the payments and fills the grid, one row per title.
// It does not commit: the row locks and changes last until LerRetornoArquivo commits, and any
// exception must reach it so that everything is rolled back.
void TCobrancaBancaria::lancarRetorno() {
    TDBConnection& db = *m_dados.Conexao;
    TModeloDAORecebimentos& dao = *m_dados.RecebimentosDAO;
    TListadeBoletos& titulos = m_boleto->ListadeBoletos();
    const int total = titulos.Count();
    Grade.clear();
    // All rows exist at full width before the loop, because the cells are then set by index.
    for (int i = 0; i < total; ++i)
        Grade << QStringList(Cabecalhos().size(), QString());
    UltimoRetorno.Lidos = total;
    for (int i = 0; i < total; ++i) {
        if (OnProgresso)
            OnProgresso(i + 1, total);
        TRUVeTitulo& t = *titulos[i];
        const QString doc = DocumentoDoRetorno(t.NumeroDocumento);
        QString nosso = t.NossoNumero().trimmed();
        // The second condition restricts this to numbers made of digits alone: "00000000" is
        // cleared, while "000P" has no significant digit either but is kept as a given number.
        if (numeroSemZeros(nosso).isEmpty() && digitosDe(nosso) == nosso)
            nosso.clear(); // no number given: look the document up
        QList<ParcelaRetorno> parcelas;
        for (int id : dao.ParcelasDoBoleto(QString(), doc, nosso, conta("NUMCC"), conta("NUMBANCO"), true))
            parcelas << ParcelaRetorno{.id = id};
        const TRUVeTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
        const bool liquida = Liquida(tipo);
        double ultimoCredito = 0;
        for (ParcelaRetorno& p : parcelas) {
            // The id came from an earlier query without this lock, so the row may have been
            // deleted in between; it is then passed over.
            if (!lerParcelaRetorno(db, p))
                continue;
            // A grouped slip pays each instalment its share, less its part of the fee.
            const double recebido = t.ValorRecebido.toDouble();
            const double tarifa = t.ValorDespesaCobranca.toDouble();
            // The percentage is a fraction and the fee is split evenly. Received 100.00, fee 2.00,
            // four instalments and a share of 0.25 give 25.00 - 0.50 = 24.50. Ungrouped, the same
            // slip gives 98.00. Both are rounded to cents.
            const double credito = p.agrupado
                                       ? RoundTo(p.percentual * recebido - tarifa / parcelas.size(), -2)
                                       : RoundTo(recebido - tarifa, -2);
            // What this instalment should have brought in, before any fee; the expense and the
            // fine below are measured against it.
            const double documento = p.agrupado ? RoundTo(p.percentual * t.ValorDocumento().toDouble(), -2)
                                                : t.ValorDocumento().toDouble();
            ultimoCredito = credito;

            QString motivos;
            // value(k) gives an empty text when there are fewer descriptions than codes, so a code
            // without one is still recorded.
            for (int k = 0; k < t.MotivoRejeicaoComando.size(); ++k)
                motivos += t.MotivoRejeicaoComando[k] + QLatin1Char('-') +
                           t.DescricaoMotivoRejeicaoComando.value(k) + QStringLiteral(" *** ");
            const QDateTime agora = QDateTime::currentDateTime();
            // Written for every event, rejections included, not just payments. The where clause is
            // added at the end because a payment inserts more columns in between.
            QString sql = QStringLiteral(
                R"(update "VCTOVENDA" set "MOTIVO_OCORRENCIA" = :motivo, "OPERADOR" = :operador, )"
                R"("DATA_OPERADOR" = :agora, "LEITURA_RETORNO" = true, "TIPO_OCORRENCIA" = :ocorrencia)");
            QVariantMap v{{QStringLiteral("motivo"), motivos},
                          {QStringLiteral("operador"), Usuario.left(40)},
                          {QStringLiteral("agora"), agora},
                          {QStringLiteral("ocorrencia"), t.OcorrenciaOriginal.Descricao().left(200)},
                          {QStringLiteral("id"), p.id}};
            // A paid value already present stops a second payment, be it from a repeated reading
            // or from a title listed twice in one file. A credit of zero or less, as when the fee
            // consumes the amount, records the event without settling.
            const bool pagou = liquida && p.valorPago == 0 && credito > 0;
            if (pagou) {
                const int dias =
                    m_contas->FieldByName(QStringLiteral("QTDE_DIAS_EFETIVA_CREDITO")).AsInteger();
                const QDate base = t.DataCredito.isValid() ? t.DataCredito : t.DataOcorrencia;
                sql += QStringLiteral(
                    R"(, "VALORPAGO" = :credito, "VALORPAGOATUAL" = :credito, "TIPOPAGTO" = 'BOLETO', )"
                    R"("DATAPAGTO" = :datapagto, "VALORPARCIAL" = 'N', "VALOR_DESPESA_COBRANCA" = :despesa, )"
                    R"("MULTA" = :multa, "NP" = 1, "PAGTOEFETIVADO" = 'S', "VALORPAGOPARCIAL" = 0, "CARTAO" = 'N')");
                v.insert(QStringLiteral("credito"), credito);
                // The payment date is the credit or occurrence date plus the account's days, at
                // midnight. With neither date it is the present moment, without added days.
                v.insert(QStringLiteral("datapagto"),
                         base.isValid() ? QVariant(QDateTime(base.addDays(dias), QTime(0, 0)))
                                        : QVariant(agora));
                // Expense and fine are the two directions of one difference, so at most one is
                // above zero. Document 100.00 with credit 98.00 gives expense 2.00 and fine 0;
                // with credit 103.50 it gives expense 0 and fine 3.50.
                v.insert(QStringLiteral("despesa"), std::max(0.0, RoundTo(documento - credito, -2)));
                v.insert(QStringLiteral("multa"), std::max(0.0, RoundTo(credito - documento, -2)));
            }
            db.ExecSQL(sql + QStringLiteral(R"( where "ID_VCTOVENDA" = :id)"), v);
            if (pagou) {
                // Created in the same transaction as the update above, so an instalment is not
                // left paid without its entry in the account, nor the reverse.
                LancamentoConta l = lancamentoDoRetorno(
                    p, t, credito, ContaAtual(), Usuario,
                    m_contas->FieldByName(QStringLiteral("QTDE_DIAS_EFETIVA_CREDITO")).AsInteger());
                LancarConta(db, l);
                ++UltimoRetorno.Baixados;
            }
            // A title has a single row, so for a grouped slip the customer and due date shown are
            // those of the last instalment read.
            QStringList& g = Grade[i];
            g[0] = QString::number(p.codcli);
            g[1] = p.razaoSocial;
            g[2] = dataGrade(p.vcto);
        }
        QStringList& g = Grade[i];
        // Tests the ids found by the lookup. The title does not stop the reading: it is counted
        // and marked in the grid, and the others go on.
        if (parcelas.isEmpty()) {
            ++UltimoRetorno.NaoEncontrados;
            g[1] = QStringLiteral("Título não encontrado");
        }
        // Outside the instalment loop, so a grouped slip counts once, and a partial settlement is
        // counted even when its title was not found.
        if (LiquidacaoParcial(tipo))
            ++UltimoRetorno.Parciais;
        linhaDoRetorno(g, t, liquida || LiquidacaoParcial(tipo), parcelas.isEmpty(), ultimoCredito,
                       m_contas->FieldByName(QStringLiteral("QTDE_DIAS_EFETIVA_CREDITO")).AsInteger());
    }
}

} // namespace talvex::finance
