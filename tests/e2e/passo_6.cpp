// Step 6: the first sale's instalments become Itaú slips (CNAB 400), the remittance is written, and the
// bank's answer to it settles the first instalment into the account.
#include "app/fiscal_do_programa.h"
#include "cenario.h"

#include "../bankslip/bank_test_support.h"
#include "data/tdm.h"
#include "finance/cadastro_financeiro.h"
#include "finance/cobranca_bancaria.h"
#include "finance/dao_recebimentos.h"
#include "finance/listas_conta.h"
#include "finance/recebimentos.h"
#include "fiscaltables/parametros_nf.h"
#include "host/familia_boleto.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/text_codec.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/finance/cobranca_do_modulo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvex::test {
namespace {

using talvex::bankslip::testing::cnabLine;
using talvex::finance::CadastroFinanceiro;
using talvex::finance::TCobrancaBancaria;

// The account the shop opens at Itaú for its slips; the holder's tax id is the company's.
const char* const kAgencia = "0810";
// Stored without its check digit. The same number stands as the literal 45312 in the N_CONTA query
// of passo6, so the two have to change together.
const char* const kConta = "45312";
const char* const kContaDigito = "3";
// Compared as text with positions 84 to 86 of a title record, so it has to stay three characters
// wide.
const char* const kCarteira = "109";

// A text of a fixed-width record, 1-based as the banks' manuals count.
QString campo(const QString& linha, int posicao, int tamanho) {
    // QString::mid counts from 0, hence the minus 1: campo(l, 4, 14) takes indexes 3 to 16. A line
    // that ends too early gives a shorter or empty text, not an error.
    return linha.mid(posicao - 1, tamanho);
}

// Qt places a two-digit year in the 1900s, so a century is added: 150326 is parsed as 15 March
// 1926 and returned as 15 March 2026. Text that is not a date gives a null QDate, which differs
// from any real due date it is compared with.
QDate data6(const QString& texto) {
    const QDate d = QDate::fromString(texto, QStringLiteral("ddMMyy"));
    return d.isValid() ? d.addYears(100) : QDate();
}

// An amount of 13 digits in cents.
Currency valor13(const QString& texto) {
    // Works on whole raw units, Scale / 100 of them to a cent, so no floating-point rounding comes
    // in: 0000000012345 is 12345 cents, or 123.45. Blank or non-numeric columns give -1, which no
    // instalment's positive value can equal.
    bool ok = false;
    const qint64 centavos = texto.toLongLong(&ok);
    return ok ? Currency::fromRaw(centavos * (Currency::Scale / 100)) : Currency(-1);
}

// The inverse of valor13: 123.45 gives 0000000012345 and zero gives thirteen zeros. The integer
// division drops fractions of a cent.
QString centavos13(const Currency& v) {
    return QString::number(v.raw() / (Currency::Scale / 100)).rightJustified(13, QLatin1Char('0'));
}

// Reduces a tax id typed with dots, slash and dash to the bare digits, the form in which the
// records carry it.
QString digitos(const QString& texto) {
    QString r;
    for (QChar ch : texto)
        if (ch.isDigit())
            r += ch;
    return r;
}

// Windows-1252 decodes each byte to one character, so a position in the string is also the
// position in the file. Skipping empty parts drops the piece after the final line break, so last()
// is the trailer, and lines ending in LF or CR LF come out alike.
QStringList linhas(const QByteArray& arquivo) {
    QStringList r = DecodeWin1252(arquivo).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& l : r)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return r;
}

// One title of an Itaú CNAB 400 remittance, read at the bank's positions.
struct TituloRemessa {
    // The texts keep the padding and leading zeros of their columns; callers convert them before
    // comparing numbers.
    QString tipoInscricao, inscricao, seuNumero, nossoNumero, carteira, ocorrencia, documento, pagador;
    QDate vencimento;
    Currency valor;
};

// Expects a title record, one that begins with 1. It does not check this itself, so both callers
// pick such lines first.
TituloRemessa lerTitulo(const QString& l) {
    TituloRemessa t;
    t.tipoInscricao = campo(l, 2, 2);
    t.inscricao = campo(l, 4, 14);
    t.seuNumero = campo(l, 38, 25);
    t.nossoNumero = campo(l, 63, 8);
    t.carteira = campo(l, 84, 3);
    t.ocorrencia = campo(l, 109, 2);
    t.documento = campo(l, 111, 10);
    t.vencimento = data6(campo(l, 121, 6));
    t.valor = valor13(campo(l, 127, 13));
    t.pagador = campo(l, 235, 30);
    return t;
}

// What Itaú answers to a remittance once the payer has paid its first title on `pagoEm` (no fee, no
// interest): a CNAB 400 return of file `numeroArquivo` with a liquidation ("06") of that title, its value
// received and credited on the same day.
QByteArray retornoItau(const QByteArray& remessa, const QDate& pagoEm, int numeroArquivo) {
    // The answer is built from the remittance's own fields rather than from the scenario, so the
    // numbers that come back to the program are those it really sent.
    const QStringList r = linhas(remessa);
    // For an empty remittance value(0) returns an empty string, so the test below rejects it. The
    // const reference keeps that returned copy alive until the function ends.
    const QString& h = r.value(0);
    // A header, one title and a trailer are the least that can be answered. The empty result is
    // what passo6 asserts against.
    if (!h.startsWith(QLatin1String("01REMESSA01")) || r.size() < 3)
        return {};
    // Branch, two zeros, account and check digit make 12 characters: 0810, 00, 45312 and 3 give
    // 081000453123. The two zeros are written here instead of being copied from positions 31 and
    // 32.
    const QString conta = campo(h, 27, 4) + QStringLiteral("00") + campo(h, 33, 5) + campo(h, 38, 1);
    // These byte arrays need names because cnabLine receives bare pointers into them; they must
    // live until the calls below are done.
    const QByteArray dia = pagoEm.toString(QStringLiteral("ddMMyy")).toLatin1();
    const QByteArray numero = QByteArray::number(numeroArquivo).rightJustified(5, '0');
    QString cabecalho = cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                                       {77, "341"},
                                       {80, "BANCO ITAU SA"},
                                       {95, dia.constData()},
                                       {101, "01600BPI"},
                                       {109, numero.constData()},
                                       {114, dia.constData()},
                                       {395, "000001"}});
    // Index 26 is position 27. Twelve characters replace twelve, so the columns behind them do not
    // move and the record keeps its length of 400.
    cabecalho.replace(26, 12, conta);
    // Copies the 30 columns from 47 to 76, which end just before the bank code at 77.
    cabecalho.replace(46, 30, campo(h, 47, 30));

    // Points into the list r, which must therefore stay unchanged while the detail record is
    // built. The search looks at the record type and not at a fixed index.
    const QString* primeira = nullptr;
    for (const QString& l : r)
        if (l.startsWith(QLatin1Char('1'))) {
            primeira = &l;
            break;
        }
    if (!primeira)
        return {};
    const QString& d = *primeira;
    const TituloRemessa t = lerTitulo(d);
    // Only values known beforehand are laid out here; those that depend on the remittance are
    // written over the blank columns afterwards.
    QString detalhe = cnabLine(400, {{1, "1"},
                                     {109, "06"},
                                     {111, dia.constData()},
                                     {166, "341"},
                                     {169, kAgencia},
                                     {174, "01"},
                                     {296, dia.constData()},
                                     {393, "  "},
                                     {395, "000002"}});
    // Overwrites columns in place from a 1-based position. The width is that of the text itself,
    // so a text shorter than its field leaves the remaining columns as they were, and the record
    // length holds as long as the text ends within it.
    const auto por = [&detalhe](int posicao, const QString& texto) {
        detalhe.replace(posicao - 1, texto.size(), texto);
    };
    por(2, t.tipoInscricao);
    por(4, t.inscricao);
    por(18, campo(d, 18, 12)); // branch, zeros, account and its digit, as the remittance sent them
    por(38, t.seuNumero);
    por(63, t.nossoNumero);
    // The return has these three characters one column earlier than the remittance, where
    // lerTitulo reads them at 84. They end at 85, right before the slip number repeated at 86.
    por(83, t.carteira);
    por(86, t.nossoNumero);
    por(117, t.documento);
    por(127, t.nossoNumero);
    por(147, t.vencimento.toString(QStringLiteral("ddMMyy")));
    // The title's value goes both here and to 254, because the payer pays exactly what the slip
    // asks. Position 254 is the one passo6 reads back as the amount paid.
    por(153, centavos13(t.valor));
    por(176, centavos13(Currency()));
    por(254, centavos13(t.valor));
    por(325, t.pagador);
    // The last six columns number the records of the file: 000001 for the header, 000002 for the
    // one liquidation and 000003 here. Another detail record would shift this number.
    const QString trailer = cnabLine(400, {{1, "9201341"}, {395, "000003"}});
    return EncodeWin1252(QStringList{cabecalho, detalhe, trailer}.join(QStringLiteral("\r\n")) +
                         QStringLiteral("\r\n"));
}

// Uses the data module's own connection, the one the registers and screens of this step work
// through.
QVariant ler(Cenario& c, const QString& sql, const QVariantMap& p = {}) {
    return c.dm->ZConnectionDB->ExecSQLScalar(sql, p);
}

// The bank, the slip parameters and the account, typed by the user into the finance register and the
// invoice parameters as the screens post them. Returns the account's code.
int cadastrarConta(Cenario& c, const QString& cnpj, const QString& pastaRemessa,
                   const QString& pastaRetorno) {
    // The fields are filled between Alterar and Salvar, the same order the user's clicks would
    // give.
    talvex::fiscal::ParametrosNF parametros(talvex::app::ConsultasFiscaisDoPrograma(*c.dm));
    parametros.Abrir();
    parametros.Alterar();
    TDBQuery& p = parametros.Parametros();
    p.FieldByName(QStringLiteral("TIPO_JUROS")).SetAsString(QStringLiteral("PERCENTUAL"));
    p.FieldByName(QStringLiteral("MORA_DIA")).SetAsFloat(0.033);
    p.FieldByName(QStringLiteral("MULTA_VCTO")).SetAsFloat(2);
    p.FieldByName(QStringLiteral("DIAS_PROTESTO")).SetAsInteger(0);
    // The check below joins all rows of PARAM_NF with commas, so a second row would make it fail
    // just as a wrong value would. A null column would fail too, since concat_ws leaves nulls out.
    parametros.Salvar();
    // The installation has no parameters row: this first "Salvar" of the user made the only one.
    EXPECT_EQ(c.texto(QStringLiteral(R"(select string_agg(concat_ws('|', trim("TIPO_JUROS"), "MORA_DIA", )"
                                     R"("MULTA_VCTO", "DIAS_PROTESTO"), ',') from "PARAM_NF")")),
              QStringLiteral("PERCENTUAL|0.033|2|0"));

    CadastroFinanceiro cadastro(*c.dm->ZConnectionDB, c.usuario);
    cadastro.Abrir();
    // The bank is saved before the account, which refers to it through the same code 341.
    cadastro.Incluir(CadastroFinanceiro::Bancos);
    TDBQuery& b = cadastro.Query(CadastroFinanceiro::Bancos);
    b.FieldByName(QStringLiteral("CODBACEN")).SetAsString(QStringLiteral("341"));
    // Given in lower case, while passo6 expects the stored row to read ITAU UNIBANCO; the change
    // to capitals is thus tested as well.
    b.FieldByName(QStringLiteral("NOMEBANCO")).SetAsString(QStringLiteral("itau unibanco"));
    cadastro.Salvar(CadastroFinanceiro::Bancos);

    // The lists' items exactly as the register's boxes offer them.
    const auto item = [](const char* coluna, const char* contendo) {
        // Takes the first item that contains the fragment, so a fragment has to be specific enough
        // to single out the wanted item in its column's list.
        for (const QString& i : talvex::finance::ListaDaColuna(QString::fromLatin1(coluna)).Itens)
            if (i.contains(QString::fromUtf8(contendo)))
                return i;
        // A fatal assertion needs a function returning void, so the failure is only recorded here.
        // The registration goes on with an empty value and the test still ends as failed.
        ADD_FAILURE() << coluna << " não oferece " << contendo;
        return QString();
    };
    cadastro.Incluir(CadastroFinanceiro::Contas);
    TDBQuery& k = cadastro.Query(CadastroFinanceiro::Contas);
    const auto por = [&k](const char* coluna, const QVariant& valor) {
        k.FieldByName(QString::fromLatin1(coluna)).SetValue(valor);
    };
    por("TITULAR", QStringLiteral("COBRANCA ITAU"));
    por("NUMBANCO", QStringLiteral("341"));
    por("NUMAG", QString::fromLatin1(kAgencia));
    por("AG_DIG", QStringLiteral("0"));
    por("NUMCC", QString::fromLatin1(kConta));
    por("CC_DIG", QString::fromLatin1(kContaDigito));
    por("CPF", cnpj);
    cadastro.FormatarDocumentoConta();
    por("CODIGO_CEDENTE", QString::fromLatin1(kConta));
    por("CARTEIRA", QString::fromLatin1(kCarteira));
    por("BANCO", item("BANCO", "Itau"));
    por("CNAB", item("CNAB", "400"));
    por("CNAB_RET", item("CNAB_RET", "400"));
    por("TIPO_CARTEIRA", item("TIPO_CARTEIRA", "tctRegistrada"));
    por("RESPONSAVEL_EMISSAO", item("RESPONSAVEL_EMISSAO", "tbCliEmite"));
    por("TIPO_DISTRIBUICAO", item("TIPO_DISTRIBUICAO", "tbClienteDistribui"));
    por("LAYOUT_IMPRESSAO_BOLETO", item("LAYOUT_IMPRESSAO_BOLETO", "lPadrao"));
    por("ACEITE", item("ACEITE", "Não"));
    por("ESPECIE_DOCUMENTO", QStringLiteral("DM"));
    // passo6 looks for the generated remittance in the first folder and puts the bank's return in
    // the second.
    por("DIR_REM", pastaRemessa);
    por("DIR_RET", pastaRetorno);
    // One day between the bank's credit and the account entry: for a slip credited today, passo6
    // expects DATAVCTO to be tomorrow.
    por("QTDE_DIAS_EFETIVA_CREDITO", 1);
    por("ENDERECO", QStringLiteral("Rua dos Andradas"));
    por("CIDADEAG", QStringLiteral("Porto Alegre"));
    por("UF", QStringLiteral("RS"));
    cadastro.Salvar(CadastroFinanceiro::Contas);
    // Read after Salvar from the same query, which is expected to stand on the account just
    // posted. passo6 rejects a code that is not above zero.
    return k.FieldByName(QStringLiteral("CODCC")).AsInteger();
}

// The field order matters: recebimentosDaVenda fills the struct by position.
struct LinhaRecebimento {
    int id = 0;
    int parcela = 0;
    Currency valor, pago;
    bool quitada = false;
};

// The first sale's instalments as the receivables list shows them under a situation (0 to receive, 1
// received); `marcadas` gets the list's bookmarks of those rows.
QList<LinhaRecebimento> recebimentosDaVenda(talvex::finance::TRecebimentos& r, int status, int codVenda,
                                            QList<int>* marcadas = nullptr) {
    // passo6 also passes 2, which lists open and received instalments together. The filters stay
    // set in the object, so each call sets both of them and searches again; bookmarks handed out
    // belong to this search and are used before the next one.
    r.Filtros.Status = status;
    r.Filtros.Origem = 0;
    r.PesquisarRecebimentos();
    QList<LinhaRecebimento> linhas;
    TDBQuery& q = r.ZQuery1();
    for (q.First(); !q.Eof(); q.Next()) {
        // The list holds receivables of the shop's other sales too, and only this sale's rows may
        // be kept or bookmarked.
        if (q.FieldByName(QStringLiteral("CODVENDA")).AsInteger() != codVenda)
            continue;
        linhas.append({q.FieldByName(QStringLiteral("ID_VCTOVENDA")).AsInteger(),
                       q.FieldByName(QStringLiteral("PARCELA")).AsInteger(),
                       q.FieldByName(QStringLiteral("VALOR")).AsCurrency(),
                       q.FieldByName(QStringLiteral("VALORPAGO")).AsCurrency(),
                       q.FieldByName(QStringLiteral("NP")).AsInteger() == 1});
        if (marcadas)
            *marcadas << q.Bookmark();
    }
    // Sorting by instalment lets callers compare index i with the sale's instalment i. Only these
    // rows are sorted: the bookmarks keep the order of the list, so the two are not parallel.
    std::sort(linhas.begin(), linhas.end(),
              [](const LinhaRecebimento& a, const LinhaRecebimento& b) { return a.parcela < b.parcela; });
    return linhas;
}

// Runs the whole cycle in the order the user would: account, selection of receivables, slips,
// remittance, return, settlement. Each stage uses what the one before stored, which is why its
// preconditions are fatal assertions. Results for later steps are left in the scenario as soon as
// they are read.
void passo6(Cenario& c) {
    ASSERT_TRUE(c.dm) << "sem o módulo de dados do usuário";
    // The registers work on the program's data module: it must be the user's.
    ASSERT_EQ(dm, c.dm.get()) << "o módulo de dados do programa não é o do usuário";
    ASSERT_EQ(c.dm->ZConnectionDB->User.compare(c.usuario.trimmed(), Qt::CaseInsensitive), 0)
        << c.dm->ZConnectionDB->User.toStdString() << " em vez de " << c.usuario.toStdString();
    const VendaCenario& venda = c.vendaNfe;
    // The loops below index instalments 0 and 1 directly.
    ASSERT_EQ(venda.parcelas.size(), 2) << "a primeira venda deveria ter duas parcelas";
    ScopedScriptedDialogs dialogos;
    // An empty handler lets notices pass without a scripted answer. They are still recorded, and
    // the checks on Messages().last() depend on that.
    dialogos->OnUnscripted = [](const QString&) {}; // the screens' notices; the ones that matter are checked
    // Streamed after an assertion, so it is evaluated only on failure, when it shows what the
    // screens said.
    const auto mensagens = [&] { return dialogos->Messages().join(u'|').toStdString(); };

    // Owned by the scenario and not by this function: QTemporaryDir deletes its folder when
    // destroyed, and the account keeps pointing to the paths inside it.
    c.pastaBoletos = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(c.pastaBoletos->isValid());
    const QString rem = c.pastaBoletos->filePath(QStringLiteral("remessa"));
    const QString ret = c.pastaBoletos->filePath(QStringLiteral("retorno"));
    ASSERT_TRUE(QDir().mkpath(rem) && QDir().mkpath(ret));

    // The slips' beneficiary is the company the user works in.
    const QString cnpj = talvex::finance::TEmpresaBoleto::DaEmpresa(c.dm->ZQEmpresa.get()).CPF;
    // A CNPJ has 14 digits and a person's CPF 11, so the length tells which one the field named
    // CPF holds.
    ASSERT_EQ(digitos(cnpj).size(), 14) << "a empresa aberta não tem CNPJ: " << cnpj.toStdString();
    try {
        c.codContaBoleto = cadastrarConta(c, cnpj, rem, ret);
    } catch (const ERUVeException& e) {
        FAIL() << "cadastro da conta de cobrança: " << e.Message().toStdString();
    }
    ASSERT_GT(c.codContaBoleto, 0);
    EXPECT_EQ(
        ler(c, QStringLiteral(R"(select "NOMEBANCO" from "CADBANCO" where "CODBACEN" = '341')")).toString(),
        QStringLiteral("ITAU UNIBANCO"));

    // Receivables, "Todas": the sale's two instalments, open; "Co&brança" takes them to the slip screen.
    talvex::finance::TRecebimentos recebimentos(
        {c.dm->ZConnectionDB.get(), c.dm->Ini.get(), c.dm->ZQEmpresa.get(), c.dm->ZQCadVend.get(),
         c.dm->ZQuery.get(), c.dm->ZQConsChContReceber.get(), c.dm->ZQConsChContPagar.get()});
    recebimentos.Abrir();
    QList<int> marcadas;
    const QList<LinhaRecebimento> antes = recebimentosDaVenda(recebimentos, 2, venda.codVenda, &marcadas);
    ASSERT_EQ(antes.size(), 2) << "as parcelas da venda " << venda.codVenda << " não estão nos recebimentos";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(antes[i].valor, venda.parcelas[i].valor) << "parcela " << i + 1;
        EXPECT_FALSE(antes[i].quitada);
    }
    bool mesmoCliente = false;
    // Turns the bookmarks into instalment ids and reports through the second argument whether they
    // share one customer.
    const QList<int> ids = recebimentos.IdsDaSelecao(marcadas, &mesmoCliente);
    ASSERT_EQ(ids.size(), 2);
    EXPECT_TRUE(mesmoCliente);
    TCobrancaBancaria tela(talvex::test::cobrancaDoModulo(c.dm.get(), ids),
                           c.host->Familia<talvex::host::FamiliaBoleto>());
    tela.Usuario = c.usuario;
    // The account comes before the titles, because the slips are numbered per account and store
    // its number.
    ASSERT_TRUE(tela.SelecionarConta(c.codContaBoleto)) << mensagens();
    // Looked up by its text, so the order of the list may change without affecting the test.
    tela.TipoRemessa = int(TCobrancaBancaria::TiposRemessa().indexOf(QStringLiteral("REGISTRAR")));
    ASSERT_TRUE(tela.IncluirTitulos(ids)) << mensagens();
    ASSERT_EQ(tela.Grade.size(), 2) << mensagens();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Inclusão efetuada!"));

    // Each instalment is now a slip of the account, numbered from 1 for it.
    TDBQuery v(c.dm->ZConnectionDB.get());
    // Ordering by instalment makes position i in nossos correspond to title i of the remittance
    // and to the sale's instalment i.
    v.SQL.SetText(QStringLiteral(R"(select * from "VCTOVENDA" where "CODVENDA" = :v order by "PARCELA")"));
    v.ParamByName(QStringLiteral("v")).SetAsInteger(venda.codVenda);
    v.Open();
    QList<qint64> nossos;
    for (v.First(); !v.Eof(); v.Next()) {
        SCOPED_TRACE(QStringLiteral("parcela %1")
                         .arg(v.FieldByName(QStringLiteral("PARCELA")).AsInteger())
                         .toStdString());
        EXPECT_TRUE(v.FieldByName(QStringLiteral("BOLETO_BANCO")).AsBoolean());
        EXPECT_EQ(v.FieldByName(QStringLiteral("NUM_BANCO")).AsString().trimmed(), QStringLiteral("341"));
        EXPECT_EQ(v.FieldByName(QStringLiteral("NUM_CONTA")).AsString().trimmed(),
                  QString::fromLatin1(kConta));
        nossos << v.FieldByName(QStringLiteral("NOSSO_NUMERO")).AsLargeInt();
    }
    v.Close();
    // The account was created in this step, so its numbering starts at 1.
    EXPECT_EQ(nossos, (QList<qint64>{1, 2}));

    ASSERT_TRUE(tela.GerarRemessaArquivo()) << mensagens();
    // The expected name comes from the program's own function with sequence 1. This proves that
    // exactly one file was written and that it has that name, not how the name is composed.
    const QString nomeRemessa =
        TCobrancaBancaria::NomeArquivoRemessa(QStringLiteral("341"), QDate::currentDate(), 1, QString(), rem);
    EXPECT_EQ(QDir(rem).entryList(QDir::Files), QStringList{nomeRemessa});
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Remessa gerada: ") + nomeRemessa);
    QFile arquivoRemessa(QDir(rem).filePath(nomeRemessa));
    ASSERT_TRUE(arquivoRemessa.open(QIODevice::ReadOnly)) << nomeRemessa.toStdString();
    c.remessa = arquivoRemessa.readAll();
    EXPECT_EQ(ler(c,
                  QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODVENDA" = :v and )"
                                 R"("GEROU_REMESSA" and "N_SEQ_ARQUIVO" = 1)"),
                  {{QStringLiteral("v"), venda.codVenda}})
                  .toInt(),
              2);
    // The counter kept per bank and account holds the sequence of the file just written.
    EXPECT_EQ(ler(c, QStringLiteral(R"(select "N_SEQ_ARQUIVO_REMESSA" from "AUX_N_SEQ_ARQUIVO_REMESSA" )"
                                    R"(where "N_BANCO" = 341 and "N_CONTA" = 45312)"))
                  .toInt(),
              1);

    // The remittance as the bank reads it: the header, one title record per instalment (registration "01",
    // each followed by its fine record), the trailer.
    const QStringList registros = linhas(c.remessa);
    QStringList titulos;
    for (const QString& l : registros) {
        EXPECT_EQ(l.size(), 400) << l.toStdString();
        if (l.startsWith(QLatin1Char('1')))
            titulos << l;
    }
    // Four is the least possible: header, two titles and trailer. The fine records come on top and
    // are not counted here.
    ASSERT_GE(registros.size(), 4);
    EXPECT_TRUE(registros.first().startsWith(QLatin1String("01REMESSA01COBRANCA")));
    EXPECT_TRUE(registros.last().startsWith(QLatin1Char('9')));
    EXPECT_EQ(campo(registros.first(), 27, 12), QStringLiteral("081000453123"));
    ASSERT_EQ(titulos.size(), 2) << DecodeWin1252(c.remessa).toStdString();
    // Passo7 requires exactly two slips, so entries from an earlier run must not remain.
    c.boletos.clear();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        const TituloRemessa t = lerTitulo(titulos[i]);
        EXPECT_EQ(t.ocorrencia, QStringLiteral("01"));
        EXPECT_EQ(t.carteira, QString::fromLatin1(kCarteira));
        EXPECT_EQ(t.inscricao, digitos(cnpj));
        // The conversion removes the zero padding of the eight columns: 00000001 equals the stored
        // number 1.
        EXPECT_EQ(t.nossoNumero.toLongLong(), nossos.value(i));
        EXPECT_EQ(t.vencimento, venda.parcelas[i].vencimento);
        EXPECT_EQ(t.valor, venda.parcelas[i].valor) << t.valor.toString().toStdString();
        c.boletos.append({venda.parcelas[i].numero, t.nossoNumero, t.valor, t.vencimento});
    }

    // The bank's answer: the first slip paid today, credited today.
    const QDate hoje = QDate::currentDate();
    c.retorno = retornoItau(c.remessa, hoje, 1);
    ASSERT_FALSE(c.retorno.isEmpty());
    const QString nomeRetorno = QStringLiteral("CN%1001.RET").arg(hoje.toString(QStringLiteral("ddMM")));
    {
        // The inner block makes the QFile destructor flush and close the file before the program
        // opens it.
        QFile f(QDir(ret).filePath(nomeRetorno));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.retorno);
    }
    // A new screen object, created without ids: its grid does not carry over the two titles just
    // sent, so the single row counted after the reading comes from the return.
    TCobrancaBancaria leitura(talvex::test::cobrancaDoModulo(c.dm.get()),
                              c.host->Familia<talvex::host::FamiliaBoleto>());
    leitura.Usuario = c.usuario;
    ASSERT_TRUE(leitura.SelecionarConta(c.codContaBoleto)) << mensagens();
    // Queued before the reading starts, since LerRetornoArquivo asks for the file through a
    // dialog.
    dialogos->AnswerFile(QDir(ret).filePath(nomeRetorno));
    ASSERT_TRUE(leitura.LerRetornoArquivo()) << mensagens();
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("1 Título(s) processado(s) com sucesso!\r1 baixado(s); 0 não encontrado(s)."));
    EXPECT_TRUE(QFileInfo::exists(QDir(ret).filePath(QStringLiteral("Processados/") + nomeRetorno)));
    ASSERT_EQ(leitura.Grade.size(), 1);
    c.valorPagoRetorno = valor13(campo(linhas(c.retorno).value(1), 254, 13));
    c.dataCreditoRetorno = data6(campo(linhas(c.retorno).value(1), 296, 6));
    EXPECT_EQ(c.valorPagoRetorno, venda.parcelas[0].valor);
    EXPECT_EQ(c.dataCreditoRetorno, hoje);

    // Receivables: the first paid with the slip's value, the second still open; the account got the credit.
    const QList<LinhaRecebimento> recebidas = recebimentosDaVenda(recebimentos, 1, venda.codVenda);
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0].parcela, venda.parcelas[0].numero);
    EXPECT_TRUE(recebidas[0].quitada);
    EXPECT_EQ(recebidas[0].pago, venda.parcelas[0].valor) << recebidas[0].pago.toString().toStdString();
    const QList<LinhaRecebimento> abertas = recebimentosDaVenda(recebimentos, 0, venda.codVenda);
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].parcela, venda.parcelas[1].numero);
    EXPECT_FALSE(abertas[0].quitada);
    EXPECT_EQ(abertas[0].pago, Currency());

    TDBQuery cc(c.dm->ZConnectionDB.get());
    cc.SQL.SetText(QStringLiteral(R"(select * from "ITEMCC" where "CODCC" = :cc)"));
    cc.ParamByName(QStringLiteral("cc")).SetAsInteger(c.codContaBoleto);
    cc.Open();
    // The account is new, so this credit has to be its only entry.
    ASSERT_EQ(cc.RecordCount(), 1);
    EXPECT_EQ(cc.FieldByName(QStringLiteral("VALOR")).AsCurrency(), venda.parcelas[0].valor);
    EXPECT_EQ(cc.FieldByName(QStringLiteral("CODVENDA")).AsInteger(), venda.codVenda);
    // Today's credit date plus the one day set in QTDE_DIAS_EFETIVA_CREDITO.
    EXPECT_EQ(cc.FieldByName(QStringLiteral("DATAVCTO")).AsDateTime().date(), hoje.addDays(1));
    c.valorCreditoConta = cc.FieldByName(QStringLiteral("VALOR")).AsCurrency();
}

} // namespace

// A fatal assertion inside passo6 returns only to here, so a caller that goes on to dependent
// steps has to check for the failure itself.
void Passo6(Cenario& c) {
    passo6(c);
}

} // namespace talvex::test
