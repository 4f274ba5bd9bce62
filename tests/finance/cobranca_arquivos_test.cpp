/*
 * Exercises the exchange of CNAB files with banks, remittances going out and returns coming back,
 * by running TCobrancaBancaria against a test database and a temporary pair of folders. A test
 * stores an account and its instalments, selects the account, then either includes titles and
 * generates a file, or places a return in the folder, queues its path as the answer of the file
 * dialog and reads it. Results are checked in three places that must agree: the instalment rows,
 * the ITEMCC postings and the folders. Failures are injected by throwing from the progress
 * callback, and expected messages are compared with the last one shown. Tests without the fixture
 * cover the rules for file names, liquidation codes and document numbers, and the last one goes
 * through the form.
 */
#include "../app/users_fixture.h"
#include "../bankslip/bank_test_support.h"
#include "app/cad_user_permissoes.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "cobranca_fixture.h"
#include "finance/frm_boleto.h"
#include "finance/movimentos.h"
#include "platform/base/text_codec.h"
#include "platform/db/db_error.h"
#include "test_paths.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <future>
#include <stdexcept>
#include <thread>

namespace talvex::test {
namespace {

using talvex::bankslip::testing::cnabLine;

// A CNAB 400 return of Itaú for branch 0810, account 45312-3 and the beneficiary of kCnpj.
QByteArray itauRetorno(const QStringList& detalhes, const char* conta = "081000453123") {
    // The default conta runs branch 0810, two zeros, account 45312 and digit 3 together from
    // column 27. It has to agree with contaItau, because a return whose header names another
    // account is refused.
    const QString h = cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                                     {27, conta},
                                     {47, "LOJA 341"},
                                     {77, "341"},
                                     {95, "140226"},
                                     {109, "00057"},
                                     {114, "150226"},
                                     {395, "000001"}});
    // The trailer carries the same number for one title or six, so a test can add titles without
    // counting records.
    const QString t = cnabLine(400, {{1, "9201341"}, {395, "000009"}});
    // Encoding comes last, on the joined text: columns are counted in characters up to here, and
    // Windows-1252 then gives one byte for one character, so the accents allowed in a record do
    // not shift its columns.
    return EncodeWin1252((QStringList{h} + detalhes + QStringList{t}).join(QStringLiteral("\r\n")) +
                         QStringLiteral("\r\n"));
}

// One title: occurrence, nosso número (8 digits), document number, value, received and fee in cents.
QString itauTitulo(const char* ocorrencia, const char* nosso, const char* doc, const char* valor,
                   const char* recebido, const char* tarifa) {
    // The credit date at column 296 is fixed at 11 February 2026. Payment dates expected by the
    // tests count from it, so changing it here moves them too.
    QString l = cnabLine(400, {{1, "102"},
                               {4, "11222333000181"},
                               {83, "109"},
                               {109, ocorrencia},
                               {111, "100226"},
                               {147, "100326"},
                               {174, "01"},
                               {296, "110226"}});
    // Positions count from 1, hence pos - 1. The text is filled with zeros on the left and cut to
    // its last len characters, so the record keeps its length: put(86, 8, "721") writes 00000721,
    // and "10000" in a 13-column value becomes 0000000010000 cents, or 100.00.
    const auto put = [&l](int pos, int len, const char* texto) {
        l.replace(pos - 1, len, QString::fromLatin1(texto).rightJustified(len, QLatin1Char('0')).right(len));
    };
    put(86, 8, nosso);
    put(153, 13, valor);
    put(176, 13, tarifa);
    put(254, 13, recebido);
    // Index 116 is column 117. leftJustified pads but does not cut, so doc may have at most 10
    // characters; a longer one would push all later columns to the right.
    l.replace(116, 10, QString::fromLatin1(doc).leftJustified(10, QLatin1Char(' ')));
    return l;
}

// Adds the folders and the builders for an Itaú account, its slips and its returns. Their defaults
// depend on one another: account 45312-3 stands in contaItau, in the header made by itauRetorno
// and in NUM_CONTA and TIPOPAGTO of boleto, so a change to one has to be carried to the others.
class RemessaRetornoTest : public CobrancaTest {
protected:
    // The numbering table is emptied after the base setup so that the first remittance of a test
    // gets number 1; a row left by an earlier test would make the count go on from there.
    void SetUp() override {
        CobrancaTest::SetUp();
        s_db->exec(QStringLiteral(R"(DELETE FROM "AUX_N_SEQ_ARQUIVO_REMESSA")"));
        // rem() and ret() are built on this path, so setup has to stop here if the temporary
        // folder could not be made.
        ASSERT_TRUE(m_pastas.isValid());
        QDir().mkpath(rem());
        QDir().mkpath(ret());
    }
    QString rem() const { return m_pastas.path() + QStringLiteral("/remessa"); }
    QString ret() const { return m_pastas.path() + QStringLiteral("/retorno"); }

    // Stores the account and returns its key, the value later found in CODCC of the postings.
    // Entries in mudar replace the defaults of the same name and add the rest, so passing an empty
    // CC_DIG gives an account without check digit.
    int contaItau(const QVariantMap& mudar = {}) {
        QVariantMap c = {{QStringLiteral("CNAB"), QStringLiteral("400")},
                         {QStringLiteral("CNAB_RET"), QStringLiteral("400")},
                         {QStringLiteral("NUMAG"), QStringLiteral("0810")},
                         {QStringLiteral("NUMCC"), QStringLiteral("45312")},
                         {QStringLiteral("CC_DIG"), QStringLiteral("3")},
                         {QStringLiteral("DIR_REM"), rem()},
                         {QStringLiteral("DIR_RET"), ret()},
                         {QStringLiteral("QTDE_DIAS_EFETIVA_CREDITO"), 1}};
        for (auto it = mudar.begin(); it != mudar.end(); ++it)
            c[it.key()] = it.value();
        return contaBoleto(QStringLiteral("341"), QStringLiteral("6 - cobItau"), c);
    }
    // An instalment that is a slip of the Itaú account.
    int boleto(int codvenda, qint64 nosso, const QString& doc, double valor = 100.0,
               const QVariantMap& mais = {}) {
        // The nosso número and the document number are the two keys by which a return finds this
        // row. TIPOPAGTO and DESCRICAO reappear in the text of the ITEMCC posting. As in
        // contaItau, the entries of mais win over these defaults.
        QVariantMap v = {{QStringLiteral("CODVENDA"), codvenda},
                         {QStringLiteral("VALOR"), valor},
                         {QStringLiteral("BOLETO_BANCO"), true},
                         {QStringLiteral("NOSSO_NUMERO"), nosso},
                         {QStringLiteral("NUMERO_DOC"), doc},
                         {QStringLiteral("NUM_BANCO"), QStringLiteral("341")},
                         {QStringLiteral("NUM_CONTA"), QStringLiteral("45312")},
                         {QStringLiteral("TIPOPAGTO"), QStringLiteral("BOLETO 109/45312-3")},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Venda balcão")}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            v[it.key()] = it.value();
        return parcela(v);
    }
    // Writes the bytes untouched and returns the full path, replacing a file of the same name. The
    // file is closed when f goes out of scope, so the content is complete before the caller reads
    // it.
    QString arquivoRetorno(const QString& nome, const QByteArray& bytes) {
        QFile f(QDir(ret()).filePath(nome));
        // EXPECT is used because the fatal ASSERT macros return without a value and cannot stand
        // in a function that returns one; telaNa has the same limit.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Usuario is the name that ends up in OPERADOR of the settled instalments. A failed selection
    // is reported with the messages shown, but the screen is still returned.
    std::unique_ptr<TCobrancaBancaria> telaNa(int cod) {
        auto t = tela();
        t->Usuario = QStringLiteral("CAIXA1");
        EXPECT_TRUE(t->SelecionarConta(cod)) << mensagens();
        return t;
    }
    // QDir::Files leaves subfolders out, so an empty list means no file directly in the folder.
    QStringList arquivos(const QString& pasta) const { return QDir(pasta).entryList(QDir::Files); }
    // Counts the whole table, not the postings of one account, so an unexpected posting anywhere
    // shows up in the total.
    int lancamentos() { return escalar(QStringLiteral(R"(select count(*) from "ITEMCC")")).toInt(); }

    // A test gets a new fixture object and with it a new folder, which is removed with its content
    // when the object is destroyed.
    QTemporaryDir m_pastas;
};

// The name depends on the folder as well as on bank, day, number and code. The table cases
// therefore run while pasta is still empty; an existing Sicredi file would change the expected
// extension.
TEST(RemessaNomeTest, NamesByBankDayAndNumber) {
    QTemporaryDir pasta;
    // Banks 341 and 237 give E, the two-digit day and the number filled to five digits: day 7 and
    // number 12 make E0700012. A longer number is kept whole, so 100000 on day 31 makes E31100000.
    // Bank 748 gives the code, one character for the month and the day: October is O, November is
    // N and March is 3. The two adjacent literals of the last case join into 12345309.CRM.
    const struct {
        const char* banco;
        QDate dia;
        int numero;
        const char* codigo;
        const char* nome;
    } casos[] = {
        {"341", QDate(2026, 1, 7), 12, "", "E0700012.REM"},
        {"237", QDate(2026, 3, 31), 99999 + 1, "", "E31100000.REM"},
        {"001", QDate(2026, 3, 31), 123456, "", "E31123456.REM"},
        {"748", QDate(2026, 10, 5), 1, "12345", "12345O05.CRM"},
        {"748", QDate(2026, 11, 20), 1, "12345", "12345N20.CRM"},
        {"748", QDate(2026, 3, 9), 1, "12345",
         "123453"
         "09.CRM"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TCobrancaBancaria::NomeArquivoRemessa(QString::fromLatin1(c.banco), c.dia, c.numero,
                                                        QString::fromLatin1(c.codigo), pasta.path()),
                  QString::fromLatin1(c.nome));
    // Sicredi keeps every file of the day: the next free extension, the last one when all exist.
    const QDate outubro(2026, 10, 5);
    const auto nome = [&] {
        return TCobrancaBancaria::NomeArquivoRemessa(QStringLiteral("748"), outubro, 1,
                                                     QStringLiteral("12345"), pasta.path());
    };
    // The temporary QFile creates an empty file and closes it at the end of the statement. Its
    // presence alone is enough to move the next name from .CRM to .RM2.
    QFile(pasta.filePath(QStringLiteral("12345O05.CRM"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(nome(), QStringLiteral("12345O05.RM2"));
    // With .CRM and .RM2 to .RM9 all taken, the search arrives at its tenth and last name, .RM10.
    for (int n = 2; n <= 9; ++n)
        QFile(pasta.filePath(QStringLiteral("12345O05.RM%1").arg(n))).open(QIODevice::WriteOnly);
    EXPECT_EQ(nome(), QStringLiteral("12345O05.RM10"));
}

// Generates two remittances for one account, from two separate screens, to show that the number is
// carried by the database and that marking the second batch leaves the first one alone.
TEST_F(RemessaRetornoTest, RemittanceNumbersItsFileAndMarksOnlyItsInstalments) {
    const int cod = contaItau();
    const int a = parcela({{QStringLiteral("CODVENDA"), 10}});
    // An instalment that already has a liquidation occurrence is passed over without an error:
    // IncluirTitulos gets two ids and returns true, yet the list holds one slip. The skipped row
    // must then keep its marks null, not false or zero.
    const int recusada = parcela({{QStringLiteral("CODVENDA"), 11},
                                  {QStringLiteral("TIPO_OCORRENCIA"), QStringLiteral("06-Liquidação")}});
    listar({a, recusada});
    {
        // This screen is destroyed at the end of the block, so the second one cannot take the
        // number from memory.
        auto t = telaNa(cod);
        t->TipoRemessa = 1;
        ASSERT_TRUE(t->IncluirTitulos({a, recusada})) << mensagens();
        ASSERT_EQ(t->Boleto().ListadeBoletos().Count(), 1);
        // Choosing the account and including titles reserve nothing; the sequence stays empty
        // until a file is generated.
        EXPECT_EQ(t->ObterSequenciaRemessa(), QString());
        ASSERT_TRUE(t->GerarRemessaArquivo()) << mensagens();
    }
    // For bank 341 the name can be worked out again after the file exists, because only the day
    // and the number shape it. The same call for bank 748 would give the next extension.
    const QString primeiro = TCobrancaBancaria::NomeArquivoRemessa(QStringLiteral("341"),
                                                                   QDate::currentDate(), 1, QString(), rem());
    EXPECT_EQ(arquivos(rem()), QStringList{primeiro});
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Remessa gerada: ") + primeiro);
    EXPECT_TRUE(coluna(a, "GEROU_REMESSA").toBool());
    EXPECT_EQ(coluna(a, "N_SEQ_ARQUIVO").toInt(), 1);
    EXPECT_TRUE(coluna(recusada, "GEROU_REMESSA").isNull());
    EXPECT_TRUE(coluna(recusada, "N_SEQ_ARQUIVO").isNull());
    // Folds the whole table into one string, so the comparison also proves that there is a single
    // row. After the second file it reads 341/45312=2, not two entries: the row is updated in
    // place.
    const auto sequencia = [&] {
        return modulo
            ->ler(QStringLiteral(R"(select string_agg("N_BANCO" || '/' || "N_CONTA" || '=' ||
                                             "N_SEQ_ARQUIVO_REMESSA", ',') from "AUX_N_SEQ_ARQUIVO_REMESSA")"))
            .toString();
    };
    EXPECT_EQ(sequencia(), QStringLiteral("341/45312=1"));

    const int b = parcela({{QStringLiteral("CODVENDA"), 12}});
    listar({b});
    auto t = telaNa(cod);
    t->TipoRemessa = 1;
    ASSERT_TRUE(t->IncluirTitulos({b})) << mensagens();
    ASSERT_TRUE(t->GerarRemessaArquivo()) << mensagens();
    EXPECT_EQ(sequencia(), QStringLiteral("341/45312=2"));
    EXPECT_EQ(t->ObterSequenciaRemessa(), QStringLiteral("2"));
    EXPECT_EQ(coluna(b, "N_SEQ_ARQUIVO").toInt(), 2);
    EXPECT_EQ(coluna(a, "N_SEQ_ARQUIVO").toInt(), 1);
    EXPECT_EQ(arquivos(rem()).size(), 2);
    // The file is the component's remittance of that number: its header carries it.
    QFile f(QDir(rem()).filePath(TCobrancaBancaria::NomeArquivoRemessa(
        QStringLiteral("341"), QDate::currentDate(), 2, QString(), rem())));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The last record ends in a line feed too, so split leaves an empty piece at the end: four
    // pieces stand for three records, which is why one is taken off below.
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_GE(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith("01REMESSA"));
    EXPECT_EQ(linhas.size() - 1, 3); // header, one title, trailer
}

// A remittance is all or nothing. Whether the layout refuses the account or an exception comes up
// during the run, the file, the marks on the instalments and the sequence number must all be
// absent afterwards.
TEST_F(RemessaRetornoTest, FailedRemittanceLeavesNoFileMarkOrNumber) {
    const struct {
        const char* caso;
        QVariantMap conta;
        // Selects the case in which the progress callback throws; the account itself is then
        // valid, so the layout has no reason to refuse it.
        bool falhaAoMarcar;
        const char* mensagem;
    } casos[] = {
        // The layout refuses an account without its check digit.
        {"layout", {{QStringLiteral("CC_DIG"), QString()}}, false, "Erro ao gerar remessa: "},
        {"banco", {}, true, "Erro ao gerar remessa: disco cheio"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int cod = contaItau(c.conta);
        const int a = parcela({{QStringLiteral("CODVENDA"), 20}});
        listar({a});
        auto t = telaNa(cod);
        t->TipoRemessa = 1;
        ASSERT_TRUE(t->IncluirTitulos({a})) << mensagens();
        // The callback is called inside GerarRemessaArquivo, so its exception meets the same
        // handling as any other failure there: the text is shown after the usual prefix and the
        // method returns false instead of throwing.
        if (c.falhaAoMarcar)
            t->OnProgresso = [](int, int) { throw std::runtime_error("disco cheio"); };
        EXPECT_FALSE(t->GerarRemessaArquivo());
        EXPECT_TRUE(dialogos->Messages().last().startsWith(QString::fromUtf8(c.mensagem))) << mensagens();
        EXPECT_TRUE(arquivos(rem()).isEmpty());
        EXPECT_TRUE(coluna(a, "GEROU_REMESSA").isNull());
        // The count covers all accounts. A number kept by a failed run would leave a gap before
        // the next file that succeeds.
        EXPECT_EQ(escalar(QStringLiteral(R"(select count(*) from "AUX_N_SEQ_ARQUIVO_REMESSA")")).toInt(), 0);
        EXPECT_EQ(t->ObterSequenciaRemessa(), QString());
    }
}

// The number must be taken one session at a time. The other session holds number 1 uncommitted
// while this one generates; reading past it would give 1 to both, so the expected result is to
// wait and take 2.
TEST_F(RemessaRetornoTest, TwoWorkstationsNumberTheirFilesApart) {
    const int cod = contaItau();
    const int a = parcela({{QStringLiteral("CODVENDA"), 30}});
    listar({a});
    auto t = telaNa(cod);
    t->TipoRemessa = 1;
    ASSERT_TRUE(t->IncluirTitulos({a})) << mensagens();
    // Makes the order certain: the main thread goes on only once the other session has inserted
    // its row, so the two really overlap.
    std::promise<void> numerou;
    std::thread estacao([&] {
        // A session of its own gives the thread its own transaction, without which there would be
        // nothing to wait for.
        auto c = modulo->outraSessao();
        const qint64 n = talvex::finance::ProximoNumeroEntre(
            *c, QStringLiteral("AUX_N_SEQ_ARQUIVO_REMESSA"), QStringLiteral("N_SEQ_ARQUIVO_REMESSA"),
            {{QStringLiteral("N_BANCO"), 341}, {QStringLiteral("N_CONTA"), 45312}});
        // The values are given without column names, so they rely on the table order of number,
        // bank and account.
        c->ExecSQL(QStringLiteral(R"(insert into "AUX_N_SEQ_ARQUIVO_REMESSA" values (:n, 341, 45312))"),
                   {{QStringLiteral("n"), n}});
        numerou.set_value();
        // Keeps the row uncommitted long enough for GerarRemessaArquivo to start and run into it.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        c->Commit();
    });
    numerou.get_future().wait();
    const bool ok = t->GerarRemessaArquivo();
    // The join comes before the assertion on ok: a failed ASSERT returns from the test, and
    // destroying a thread that is still joinable ends the whole program.
    estacao.join();
    ASSERT_TRUE(ok) << mensagens();
    EXPECT_EQ(coluna(a, "N_SEQ_ARQUIVO").toInt(), 2);
    EXPECT_EQ(t->ObterSequenciaRemessa(), QStringLiteral("2"));
}

// A slip that went out in a remittance stays, whatever its flags say later: a plain user, who may change
// the instalment's columns, clears the remittance mark and still cannot delete it, nor touch what was sent.
TEST_F(RemessaRetornoTest, ASentSlipStaysWhenAPlainUserClearsItsMark) {
    const int cod = contaItau();
    const int enviada = parcela({{QStringLiteral("CODVENDA"), 10}});
    const int nova = parcela({{QStringLiteral("CODVENDA"), 11}});
    listar({enviada});
    {
        auto t = telaNa(cod);
        t->TipoRemessa = 1;
        ASSERT_TRUE(t->IncluirTitulos({enviada})) << mensagens();
        ASSERT_TRUE(t->GerarRemessaArquivo()) << mensagens();
    }
    ASSERT_TRUE(coluna(enviada, "GEROU_REMESSA").toBool());

    RolesDeTeste roles(*s_db);
    const AdministradorEUsuario papeis =
        administradorEUsuario(roles, QStringLiteral("adm_rem"), QStringLiteral("usr_rem"));
    // A separate connection under the plain role, so that the statements below are judged by the
    // rights of that user and not by those of the fixture.
    auto usuario = roles.conectar(papeis.usuario, papeis.senha);
    const QVariantMap id{{QStringLiteral("id"), enviada}};
    usuario->ExecSQL(
        QStringLiteral(R"(update "VCTOVENDA" set "GEROU_REMESSA" = false, "N_SEQ_ARQUIVO" = null )"
                       R"(where "ID_VCTOVENDA" = :id)"),
        id);
    // The change has to be committed before coluna can see it, since coluna does not read through
    // this session. The test needs the flag to be really gone, or the refusals below would prove
    // nothing about it.
    usuario->Commit();
    ASSERT_FALSE(coluna(enviada, "GEROU_REMESSA").toBool());
    // Runs one statement on the sent instalment and returns the database message, or an empty
    // string if the statement was accepted.
    const auto recusa = [&](const QString& sql) {
        QString msg;
        try {
            usuario->ExecSQL(sql, id);
        } catch (const EDatabaseError& e) {
            msg = e.Message();
        }
        // Ends the transaction after each attempt, refused or not, so that an error does not carry
        // over to the next statement and one that was accepted is undone.
        usuario->Rollback();
        return msg;
    };
    EXPECT_TRUE(recusa(QStringLiteral(R"(delete from "VCTOVENDA" where "ID_VCTOVENDA" = :id)"))
                    .contains(QStringLiteral("já enviado ao banco e não pode ser excluída")));
    // Nor under another key, nor by erasing what was sent.
    EXPECT_TRUE(recusa(QStringLiteral(R"(update "VCTOVENDA" set "ID_VCTOVENDA" = "ID_VCTOVENDA" + 1000 )"
                                      R"(where "ID_VCTOVENDA" = :id)"))
                    .contains(QStringLiteral("já enviado ao banco")));
    // For the table that records what was sent, a refusal of any wording will do; only acceptance,
    // the empty string, fails the test.
    EXPECT_FALSE(
        recusa(QStringLiteral(R"(delete from "VCTOVENDA_BOLETO_ENVIADO" where "ID_VCTOVENDA" = :id)"))
            .isEmpty());
    EXPECT_FALSE(recusa(QStringLiteral(R"(update "VCTOVENDA_BOLETO_ENVIADO" set "ID_VCTOVENDA" = 0 )"
                                       R"(where "ID_VCTOVENDA" = :id)"))
                     .isEmpty());
    // The row is still there under its own key, with its sale number unchanged.
    EXPECT_EQ(coluna(enviada, "CODVENDA").toInt(), 10);
    // An instalment that never went out is the user's to delete.
    EXPECT_EQ(usuario->ExecSQL(QStringLiteral(R"(delete from "VCTOVENDA" where "ID_VCTOVENDA" = :id)"),
                               {{QStringLiteral("id"), nova}}),
              1);
    usuario->Commit();
}

// A file is checked before anything is posted. The instalment below matches the title in the valid
// return, so if one of the refused files were read after all, its columns and the postings would
// show it.
TEST_F(RemessaRetornoTest, ReturnRefusesWhatIsNotAReturnOfTheAccount) {
    const int cod = contaItau();
    const int outra = contaItau({{QStringLiteral("NUMCC"), QStringLiteral("11111")}});
    const int id = boleto(40, 721, QStringLiteral("S40"));
    // Both are headers of remittances, not returns, told by the 1 in column 143 of the 240 layout
    // and in column 2 of the 400 layout. The status quoted in the message comes from the file:
    // from column 172 in the first, with trailing blanks kept, and from column 3 in the second.
    const QString cnab240 = cnabLine(240, {{1, "34100000"}, {143, "1"}, {172, "AGUARDANDO ENVIO"}});
    const QString cnab400 = cnabLine(400, {{1, "01REMESSA01COBRANCA"}, {77, "341"}, {395, "000001"}});
    const QByteArray retorno = itauRetorno({itauTitulo("06", "721", "S40", "10000", "10000", "0")});
    QTemporaryDir fora;
    QFile foraArquivo(fora.filePath(QStringLiteral("FORA.RET")));
    ASSERT_TRUE(foraArquivo.open(QIODevice::WriteOnly));
    foraArquivo.write(retorno);
    foraArquivo.close();
    // The link lies in the return folder but its target does not. Refusing it takes a comparison
    // of the resolved path; the folder of the link alone would pass.
    const QString link = QDir(ret()).filePath(QStringLiteral("LINK.RET"));
    ASSERT_TRUE(QFile::link(foraArquivo.fileName(), link));
    const struct {
        const char* caso;
        int conta;
        QString arquivo;
        const char* mensagem;
    } casos[] = {
        {"240", cod, arquivoRetorno(QStringLiteral("A.RET"), EncodeWin1252(cnab240 + QStringLiteral("\r\n"))),
         "Arquivo de REMESSA. Status: AGUARDANDO ENVIO    "},
        {"400", cod, arquivoRetorno(QStringLiteral("B.RET"), EncodeWin1252(cnab400 + QStringLiteral("\r\n"))),
         "Arquivo de REMESSA. Status: REMESS"},
        {"outra conta", outra, arquivoRetorno(QStringLiteral("C.RET"), retorno),
         "O arquivo de retorno não é da conta escolhida (conta 45312-3"},
        {"fora da pasta", cod, foraArquivo.fileName(),
         "O arquivo de retorno deve estar na pasta de retorno da conta"},
        {"link para fora", cod, link, "O arquivo de retorno deve estar na pasta de retorno da conta"},
        {"cancelado", cod, QString(), "NomeArqRetorno deve ser informado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto t = telaNa(c.conta);
        // An empty answer stands for a cancelled dialog.
        dialogos->AnswerFile(c.arquivo);
        EXPECT_FALSE(t->LerRetornoArquivo());
        EXPECT_TRUE(dialogos->Messages().last().startsWith(QString::fromUtf8(c.mensagem))) << mensagens();
        if (!c.arquivo.isEmpty())
            EXPECT_TRUE(QFileInfo::exists(c.arquivo));
    }
    // The folder for processed files must not even be created when nothing was processed.
    EXPECT_FALSE(QFileInfo::exists(QDir(ret()).filePath(QStringLiteral("Processados"))));
    EXPECT_TRUE(coluna(id, "LEITURA_RETORNO").isNull());
    EXPECT_EQ(coluna(id, "VALORPAGO").toDouble(), 0);
    EXPECT_EQ(lancamentos(), 0);
}

// Reads six titles that take different paths: a plain payment, one already paid, a liquidation at
// the notary's office, a confirmation found by document, an unknown title and a slip shared by two
// instalments.
TEST_F(RemessaRetornoTest, ReturnSettlesCreditsTheChosenAccountAndMovesTheFile) {
    // Another account with the same number: the credit still goes to the chosen one.
    contaBoleto(QStringLiteral("237"), QStringLiteral("5 - cobBradesco"),
                {{QStringLiteral("NUMCC"), QStringLiteral("45312")}});
    const int cod = contaItau();
    const int pago = boleto(50, 721, QStringLiteral("S50"));
    const int jaPago = boleto(51, 722, QStringLiteral("S51"), 100.0, {{QStringLiteral("VALORPAGO"), 50.0}});
    const int cartorio = boleto(52, 723, QStringLiteral("S52"));
    const int doc = boleto(53, 724, QStringLiteral("S123/1"));
    // Both instalments share nosso número 900, and their shares of 0.4 and 0.6 add up to the whole
    // slip. The title names document S54/2 alone, yet both rows have to be settled.
    const int g1 =
        boleto(54, 900, QStringLiteral("S54/1"), 40.0,
               {{QStringLiteral("BOLETO_AGRUPADO"), true}, {QStringLiteral("BOLETO_AGRUPADO_PERCENT"), 0.4}});
    const int g2 = boleto(54, 900, QStringLiteral("S54/2"), 60.0,
                          {{QStringLiteral("PARCELA"), 2},
                           {QStringLiteral("BOLETO_AGRUPADO"), true},
                           {QStringLiteral("BOLETO_AGRUPADO_PERCENT"), 0.6}});
    const QString caminho =
        arquivoRetorno(QStringLiteral("CN150200.RET"),
                       itauRetorno({itauTitulo("06", "721", "S50", "10000", "10000", "250"),
                                    itauTitulo("06", "722", "S51", "10000", "10000", "250"),
                                    itauTitulo("08", "723", "S52", "10000", "10100", "0"),
                                    itauTitulo("02", "0", "SS123/1", "10000", "0", "0"),
                                    itauTitulo("06", "99999", "S99", "10000", "10000", "0"),
                                    itauTitulo("06", "900", "S54/2", "10000", "10000", "200")}));
    auto t = telaNa(cod);
    dialogos->AnswerFile(caminho);
    ASSERT_TRUE(t->LerRetornoArquivo()) << mensagens();

    // 100.00 received less the fee of 2.50 leaves 97.50. The fee is kept in its own column, and as
    // nothing was paid above the value there is no fine.
    EXPECT_DOUBLE_EQ(coluna(pago, "VALORPAGO").toDouble(), 97.5);
    EXPECT_DOUBLE_EQ(coluna(pago, "VALORPAGOATUAL").toDouble(), 97.5);
    EXPECT_DOUBLE_EQ(coluna(pago, "VALOR_DESPESA_COBRANCA").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(coluna(pago, "MULTA").toDouble(), 0);
    EXPECT_EQ(coluna(pago, "NP").toInt(), 1);
    EXPECT_EQ(coluna(pago, "PAGTOEFETIVADO").toString(), QStringLiteral("S"));
    EXPECT_EQ(coluna(pago, "TIPOPAGTO").toString(), QStringLiteral("BOLETO"));
    EXPECT_EQ(coluna(pago, "DATAPAGTO").toDate(), QDate(2026, 2, 12)); // credit date + one day
    EXPECT_EQ(coluna(pago, "OPERADOR").toString(), QStringLiteral("CAIXA1"));
    EXPECT_TRUE(coluna(pago, "TIPO_OCORRENCIA").toString().startsWith(QStringLiteral("06")));
    EXPECT_TRUE(coluna(pago, "LEITURA_RETORNO").toBool());
    // Already paid: the occurrence is recorded, the payment is not taken twice.
    EXPECT_DOUBLE_EQ(coluna(jaPago, "VALORPAGO").toDouble(), 50);
    EXPECT_TRUE(coluna(jaPago, "TIPO_OCORRENCIA").toString().startsWith(QStringLiteral("06")));
    EXPECT_EQ(coluna(jaPago, "NP").toInt(), 0);
    // Itaú's liquidation at the notary's office settles too; paid above the value, the rest is a fine.
    EXPECT_DOUBLE_EQ(coluna(cartorio, "VALORPAGO").toDouble(), 101);
    EXPECT_DOUBLE_EQ(coluna(cartorio, "MULTA").toDouble(), 1);
    EXPECT_TRUE(coluna(cartorio, "TIPO_OCORRENCIA").toString().startsWith(QStringLiteral("08")));
    // Looked up by document number, with the bank's doubled S taken back.
    EXPECT_TRUE(coluna(doc, "TIPO_OCORRENCIA").toString().startsWith(QStringLiteral("02")));
    EXPECT_DOUBLE_EQ(coluna(doc, "VALORPAGO").toDouble(), 0);
    // A grouped slip: each instalment its share less half the fee.
    EXPECT_DOUBLE_EQ(coluna(g1, "VALORPAGO").toDouble(), 39);
    EXPECT_DOUBLE_EQ(coluna(g2, "VALORPAGO").toDouble(), 59);
    EXPECT_DOUBLE_EQ(coluna(g1, "VALOR_DESPESA_COBRANCA").toDouble(), 1);

    TDBQuery cc(&modulo->trabalho());
    // Ordering by value makes the list comparable whatever the order of posting. One posting is
    // made per settled instalment, so the grouped slip gives two.
    cc.SQL.SetText(QStringLiteral(R"(select * from "ITEMCC" order by "VALOR")"));
    cc.Open();
    QList<double> valores;
    for (cc.First(); !cc.Eof(); cc.Next()) {
        valores << cc.FieldByName(QStringLiteral("VALOR")).AsFloat();
        EXPECT_EQ(cc.FieldByName(QStringLiteral("CODCC")).AsInteger(), cod);
        EXPECT_EQ(cc.FieldByName(QStringLiteral("COMPENSACAO")).AsString(), QStringLiteral("S"));
    }
    EXPECT_EQ(valores, (QList<double>{39, 59, 97.5, 101}));
    // The text keeps the payment kind from before the settlement, although TIPOPAGTO of the
    // instalment now reads BOLETO. The description therefore has to be put together from the old
    // value.
    EXPECT_EQ(
        modulo->ler(QStringLiteral(R"(select "DESCRICAO" from "ITEMCC" where "CODVENDA" = 50)")).toString(),
        QStringLiteral("Saída: 50 - José Ação Ltda - BOLETO 109/45312-3 Descrição: Venda balcão"));
    EXPECT_EQ(
        modulo->ler(QStringLiteral(R"(select "DATAVCTO" from "ITEMCC" where "CODVENDA" = 50)")).toDate(),
        QDate(2026, 2, 12));

    EXPECT_EQ(t->UltimoRetorno.Lidos, 6);
    // Lidos counts titles in the file, but Baixados counts instalments: one plain, one from the
    // notary's office and two from the grouped slip make 4. The paid one and the confirmation add
    // nothing.
    EXPECT_EQ(t->UltimoRetorno.Baixados, 4);
    EXPECT_EQ(t->UltimoRetorno.NaoEncontrados, 1);
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("6 Título(s) processado(s) com sucesso!\r4 baixado(s); 1 não encontrado(s)."));
    // The grid has one row per title in file order, so the grouped slip takes one row and the
    // unknown title keeps its place at index 4. The confirmation at index 3 leaves the paid column
    // empty.
    ASSERT_EQ(t->Grade.size(), 6);
    EXPECT_EQ(t->Grade[4][1], QStringLiteral("Título não encontrado"));
    EXPECT_EQ(t->Grade[0][7], QStringLiteral("97,50"));
    EXPECT_EQ(t->Grade[0][1], QStringLiteral("José Ação Ltda"));
    EXPECT_TRUE(t->Grade[3][7].isEmpty());

    EXPECT_FALSE(QFileInfo::exists(caminho));
    EXPECT_TRUE(QFileInfo::exists(QDir(ret()).filePath(QStringLiteral("Processados/CN150200.RET"))));
    // The same file again: refused before anything is posted.
    arquivoRetorno(QStringLiteral("CN150200.RET"),
                   itauRetorno({itauTitulo("06", "724", "S123/1", "10000", "10000", "0")}));
    auto outra = telaNa(cod);
    dialogos->AnswerFile(caminho);
    EXPECT_FALSE(outra->LerRetornoArquivo());
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Arquivo de retorno ja foi processado!"));
    EXPECT_DOUBLE_EQ(coluna(doc, "VALORPAGO").toDouble(), 0);
    EXPECT_EQ(lancamentos(), 4);
}

// All titles of a file are posted in one transaction, and the file is moved only if that succeeds.
// It stays where it was after a failure, so the same return can be read again.
TEST_F(RemessaRetornoTest, FailureWhilePostingRollsBackAndKeepsTheFile) {
    const int cod = contaItau();
    const int a = boleto(60, 731, QStringLiteral("S60"));
    const int b = boleto(61, 732, QStringLiteral("S61"));
    const QString caminho = arquivoRetorno(
        QStringLiteral("R1.RET"), itauRetorno({itauTitulo("06", "731", "S60", "10000", "10000", "0"),
                                               itauTitulo("06", "732", "S61", "10000", "10000", "0")}));
    auto t = telaNa(cod);
    // Throwing at the second position lets the first title be handled, so its absence afterwards
    // is the work of the rollback and not of an early stop.
    t->OnProgresso = [](int pos, int) {
        if (pos == 2)
            throw std::runtime_error("conexão perdida");
    };
    dialogos->AnswerFile(caminho);
    EXPECT_FALSE(t->LerRetornoArquivo());
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("conexão perdida"))) << mensagens();
    for (int id : {a, b}) {
        EXPECT_DOUBLE_EQ(coluna(id, "VALORPAGO").toDouble(), 0);
        EXPECT_TRUE(coluna(id, "LEITURA_RETORNO").isNull());
    }
    EXPECT_EQ(lancamentos(), 0);
    EXPECT_TRUE(QFileInfo::exists(caminho));
}

TEST_F(RemessaRetornoTest, RealBradescoReturnSettlesItsLiquidations) {
    const int cod = contaBoleto(QStringLiteral("237"), QStringLiteral("5 - cobBradesco"),
                                {{QStringLiteral("CNAB"), QStringLiteral("400")},
                                 {QStringLiteral("NUMAG"), QStringLiteral("01420")},
                                 {QStringLiteral("NUMCC"), QStringLiteral("0016910")},
                                 {QStringLiteral("CC_DIG"), QStringLiteral("2")},
                                 {QStringLiteral("CPF"), QStringLiteral("04.146.792/0001-68")},
                                 {QStringLiteral("CODIGO_CEDENTE"), QStringLiteral("4466911")},
                                 {QStringLiteral("DIR_RET"), ret()}});
    QList<int> ids;
    // The ids keep this order, so ids[0], ids[1] and ids[2] stand for 9, 18 and 19 in the checks
    // below.
    for (qint64 nosso : {9, 18, 19}) // the file's 11 digits before their check digit
        ids << parcela({{QStringLiteral("CODVENDA"), int(nosso)},
                        {QStringLiteral("VALOR"), 5.0},
                        {QStringLiteral("BOLETO_BANCO"), true},
                        {QStringLiteral("NOSSO_NUMERO"), nosso},
                        {QStringLiteral("NUM_BANCO"), QStringLiteral("237")},
                        {QStringLiteral("NUM_CONTA"), QStringLiteral("0016910")}});
    QFile fonte(talvex::test::sourcePath(
        QStringLiteral("tests/bankslip/fixtures/cnab/set1/cnab400/retorno-cb030400-bradesco.ret")));
    ASSERT_TRUE(fonte.open(QIODevice::ReadOnly));
    const QString caminho = arquivoRetorno(QStringLiteral("CB030400.RET"), fonte.readAll());
    auto t = telaNa(cod);
    dialogos->AnswerFile(caminho);
    ASSERT_TRUE(t->LerRetornoArquivo()) << mensagens();
    // 9 is confirmed ("02") and then liquidated ("06"); 18 and 19 are liquidated after write-off ("17").
    EXPECT_DOUBLE_EQ(coluna(ids[0], "VALORPAGO").toDouble(), 5);
    // 0.02 paid for an instalment of 5.00 still counts as settled: the occurrence code decides,
    // not a comparison with the value.
    EXPECT_DOUBLE_EQ(coluna(ids[1], "VALORPAGO").toDouble(), 0.02);
    EXPECT_DOUBLE_EQ(coluna(ids[2], "VALORPAGO").toDouble(), 0.02);
    EXPECT_TRUE(coluna(ids[1], "TIPO_OCORRENCIA").toString().startsWith(QStringLiteral("17")));
    // Title 9 appears twice in the file but is paid once. The three titles with no instalment
    // stored here are counted and do not stop the reading.
    EXPECT_EQ(t->UltimoRetorno.Baixados, 3);
    EXPECT_EQ(t->UltimoRetorno.NaoEncontrados, 3);
    EXPECT_EQ(lancamentos(), 3);
}

// Bank 104 reports a liquidation as 21 and is recognised by its assignor code. The instalment
// belongs to a service, CODSERV, which changes the opening of the posted description.
TEST_F(RemessaRetornoTest, CaixaReturnSettlesItsLiquidationCode) {
    const int cod = contaBoleto(QStringLiteral("104"), QStringLiteral("3 - cobCaixaEconomica"),
                                {{QStringLiteral("CNAB"), QStringLiteral("400")},
                                 {QStringLiteral("CNAB_RET"), QStringLiteral("400")},
                                 {QStringLiteral("DIR_RET"), ret()}});
    const int id = parcela({{QStringLiteral("CODSERV"), 5},
                            {QStringLiteral("BOLETO_BANCO"), true},
                            {QStringLiteral("NOSSO_NUMERO"), 777},
                            {QStringLiteral("NUM_BANCO"), QStringLiteral("104")},
                            {QStringLiteral("NUM_CONTA"), QStringLiteral("98765")}});
    // Builds a whole return with one title, varying only the assignor code at column 31. Branch
    // and bank stay the same, so the code is the sole reason for one file to be refused and the
    // other accepted.
    const auto caixa = [&](const char* codigo) {
        const QString h = cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                                         {27, "1234"},
                                         {31, codigo},
                                         {47, "LOJA 104"},
                                         {77, "104"},
                                         {95, "140226"},
                                         {390, "00001"},
                                         {395, "000001"}});
        const QString d = cnabLine(400, {{1, "102"},
                                         {4, "11222333000181"},
                                         {59, "000000000000777"},
                                         {109, "21"},
                                         {111, "100226"},
                                         {117, "P5"},
                                         {147, "100326"},
                                         {153, "0000000020000"},
                                         {176, "0000000000300"},
                                         {254, "0000000020000"},
                                         {294, "110226"},
                                         {395, "000002"}});
        const QString t = cnabLine(400, {{1, "9"}, {395, "000003"}});
        return EncodeWin1252(QStringList{h, d, t}.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    };
    // Another assignor code of the same bank is another account's file.
    const QString outro = arquivoRetorno(QStringLiteral("OUTRO.RET"), caixa("7766554"));
    auto t = telaNa(cod);
    dialogos->AnswerFile(outro);
    EXPECT_FALSE(t->LerRetornoArquivo());
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("código 7766554"))) << mensagens();
    EXPECT_EQ(lancamentos(), 0);

    const QString nosso = arquivoRetorno(QStringLiteral("CAIXA.RET"), caixa("4455667"));
    auto u = telaNa(cod);
    dialogos->AnswerFile(nosso);
    ASSERT_TRUE(u->LerRetornoArquivo()) << mensagens();
    // 200.00 received less the fee of 3.00.
    EXPECT_DOUBLE_EQ(coluna(id, "VALORPAGO").toDouble(), 197);
    EXPECT_TRUE(coluna(id, "TIPO_OCORRENCIA").toString().startsWith(QStringLiteral("21"))) << mensagens();
    EXPECT_EQ(
        modulo->ler(QStringLiteral(R"(select "DESCRICAO" from "ITEMCC" where "CODSERV" = 5)")).toString(),
        QStringLiteral("Serv.: 5 - José Ação Ltda -  Descrição: ")); // no payment kind before
}

// The same number means different things by bank, so the code is first turned into an occurrence
// type by the bank class and Liquida judges the type. Code 7 settles for Banco do Brasil and
// Santander but not for Banrisul; code 8 settles for Itaú.
TEST(LiquidacaoTest, EveryBanksLiquidationCodesSettle) {
    const struct {
        TRUVeTipoCobranca tipo;
        TRUVeLayoutRemessa layout;
        int codigo;
        bool liquida;
    } casos[] = {
        {TRUVeTipoCobranca::cobItau, TRUVeLayoutRemessa::c400, 6, true},
        {TRUVeTipoCobranca::cobItau, TRUVeLayoutRemessa::c400, 8, true},
        {TRUVeTipoCobranca::cobItau, TRUVeLayoutRemessa::c400, 2, false},
        {TRUVeTipoCobranca::cobBancoDoBrasil, TRUVeLayoutRemessa::c400, 5, true},
        {TRUVeTipoCobranca::cobBancoDoBrasil, TRUVeLayoutRemessa::c400, 7, true},
        {TRUVeTipoCobranca::cobBancoDoBrasil, TRUVeLayoutRemessa::c400, 8, true},
        {TRUVeTipoCobranca::cobBancoDoBrasil, TRUVeLayoutRemessa::c400, 15, true},
        {TRUVeTipoCobranca::cobBancoDoBrasil, TRUVeLayoutRemessa::c400, 9, false},
        {TRUVeTipoCobranca::cobCaixaEconomica, TRUVeLayoutRemessa::c400, 21, true},
        {TRUVeTipoCobranca::cobSantander, TRUVeLayoutRemessa::c400, 7, true},
        {TRUVeTipoCobranca::cobSantander, TRUVeLayoutRemessa::c400, 8, true},
        {TRUVeTipoCobranca::cobSantander, TRUVeLayoutRemessa::c400, 17, true},
        {TRUVeTipoCobranca::cobBradesco, TRUVeLayoutRemessa::c400, 6, true},
        {TRUVeTipoCobranca::cobBradesco, TRUVeLayoutRemessa::c400, 17, true},
        {TRUVeTipoCobranca::cobBradesco, TRUVeLayoutRemessa::c400, 9, false},
        {TRUVeTipoCobranca::cobBradesco, TRUVeLayoutRemessa::c400, 2, false},
        {TRUVeTipoCobranca::cobBanrisul, TRUVeLayoutRemessa::c400, 7, false}, // partial: not a full payment
    };
    for (const auto& c : casos) {
        // A new component for each case, so no bank or layout is carried over from the one before.
        TRUVeBoleto b;
        b.Banco()->SetTipoCobranca(c.tipo);
        b.LayoutRemessa = c.layout;
        const TRUVeTipoOcorrencia tipo = b.Banco()->CodOcorrenciaToTipo(c.codigo);
        EXPECT_EQ(TCobrancaBancaria::Liquida(tipo), c.liquida)
            << b.Banco()->Numero() << " " << c.codigo << " " << int(tipo);
    }
    // A partial payment must answer to LiquidacaoParcial and not to Liquida; otherwise an
    // instalment paid in part would be taken as fully settled.
    EXPECT_FALSE(TCobrancaBancaria::Liquida(TRUVeTipoOcorrencia::toRetornoLiquidadoParcialmente));
    EXPECT_TRUE(TCobrancaBancaria::LiquidacaoParcial(TRUVeTipoOcorrencia::toRetornoLiquidadoParcialmente));
}

// Blanks around the text are dropped, then a leading run of two or more S loses exactly one: SSS9
// becomes SS9, not S9. A single S is part of the number and stays, as does a text that starts with
// another letter.
TEST(DocumentoRetornoTest, RunsOfSAreShortenedOnce) {
    const std::pair<const char*, const char*> casos[] = {
        {" SS123/1 ", "S123/1"}, {"SSS9", "SS9"}, {"SSSSSS1", "SSSSS1"}, {"S123", "S123"}, {"A77", "A77"}};
    for (const auto& [dado, esperado] : casos)
        EXPECT_EQ(TCobrancaBancaria::DocumentoDoRetorno(QString::fromLatin1(dado)),
                  QString::fromLatin1(esperado));
}

// Goes through the form with the real buttons. Nosso número 743 has no instalment, so the third
// row must show the title as not found while the first shows 100.00 less 2.50.
TEST_F(RemessaRetornoTest, ScreenShowsTheReturnRead) {
    const int cod = contaItau();
    boleto(70, 741, QStringLiteral("S70"));
    boleto(71, 742, QStringLiteral("S71"));
    const QString caminho = arquivoRetorno(
        QStringLiteral("TELA.RET"), itauRetorno({itauTitulo("06", "741", "S70", "10000", "10000", "250"),
                                                 itauTitulo("02", "742", "S71", "10000", "0", "0"),
                                                 itauTitulo("06", "743", "S72", "5000", "5000", "0")}));
    TfrmBoleto tela(talvex::test::cobrancaDoModulo(&modulo->dados()), familiaBoleto());
    tela.Dados->Usuario = QStringLiteral("CAIXA1");
    tela.DBLookupComboBoxTitular->setCurrentIndex(tela.DBLookupComboBoxTitular->findData(cod));
    // Setting the index from code is not a user's choice in the list, so the handler is called
    // directly; it selects the account, after which the return button is enabled.
    tela.DBLookupComboBoxTitularClick();
    ASSERT_TRUE(tela.BitBtnRetorno->isEnabled());
    // The answer has to be queued before the click, because the dialog is opened and answered
    // within it.
    dialogos->AnswerFile(caminho);
    tela.BitBtnRetorno->click();
    ASSERT_EQ(tela.StringGridBoletos->rowCount(), 3) << mensagens();
    // What was read is shown, not kept as titles: a remittance now has nothing to write.
    tela.BitBtnRemessa->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Nenhum boleto incluído!"));
    EXPECT_TRUE(arquivos(rem()).isEmpty());
    EXPECT_EQ(tela.StringGridBoletos->item(0, 7)->text(), QStringLiteral("97,50"));
    EXPECT_EQ(tela.StringGridBoletos->item(2, 1)->text(), QStringLiteral("Título não encontrado"));
    // Runs only on request: the variable names the folder that receives the picture, and the
    // checks above do not depend on it.
    if (qEnvironmentVariableIsSet("TALVEX_SCREENSHOTS")) {
        tela.resize(1200, 700);
        tela.show();
        tela.grab().save(qEnvironmentVariable("TALVEX_SCREENSHOTS") +
                         QStringLiteral("/cobranca_retorno.png"));
    }
}

} // namespace
} // namespace talvex::test
