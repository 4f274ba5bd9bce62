// A return is read exactly or refused whole: a byte out of place in any number of a title's record, its
// record type or its occurrence refuses the file naming the line and the field, and nothing of the file is
// kept, the assignor read from it included. CNAB 240 lines that lost their closing blanks, or carry blanks
// past 240, read as the full line; any other width is refused.
#include "bank_test_support.h"

#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/selecao_bancos.h"
#include "platform/base/text_codec.h"

#include <gtest/gtest.h>

namespace {

namespace cnab240 = talvex::bankslip::cnab240;
namespace cnab400 = talvex::bankslip::cnab400;
using K = talvex::bankslip::CnabKind;

// The generic readers under Itaú's number, for the synthetic 341 files below.
class MutacaoGenerico341 : public TRUVeBancoClass {
public:
    explicit MutacaoGenerico341(TRUVeBanco* owner) : TRUVeBancoClass(owner) {
        fpNumero = 341;
        fpNome = QStringLiteral("BANCO ITAU SA");
    }
};

QString linhaCom(int largura, std::initializer_list<std::pair<int, const char*>> partes) {
    QString linha(largura, QLatin1Char(' '));
    for (const auto& [pos, texto] : partes)
        linha.replace(pos - 1, int(qstrlen(texto)), QString::fromLatin1(texto));
    return linha;
}

QByteArray arquivoDe(const QStringList& linhas) {
    return EncodeWin1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

struct RetornoMutacaoTest : ::testing::Test {
    talvex::bankslip::BancoFactory anterior = talvex::bankslip::replaceBancoFactory(
        TRUVeTipoCobranca::cobItau, [](TRUVeBanco* owner) -> std::unique_ptr<TRUVeBancoClass> {
            return std::make_unique<MutacaoGenerico341>(owner);
        });
    TRUVeBoleto boleto;

    void SetUp() override {
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);
        boleto.LeCedenteRetorno = true;
    }
    void TearDown() override { talvex::bankslip::replaceBancoFactory(TRUVeTipoCobranca::cobItau, anterior); }

    QString ler(const QByteArray& bytes) { return talvex::bankslip::testing::readReturnBytes(boleto, bytes); }

    // The component as a refused file must leave it: an assignor of its own, no titles, the file's number
    // and date of before.
    void prepararCedente() {
        boleto.ListadeBoletos().Clear();
        TRUVeCedente* c = boleto.Cedente();
        c->Nome = QStringLiteral("EMPRESA DO COMPONENTE");
        c->TipoInscricao = TRUVePessoaCedente::pJuridica;
        c->SetCNPJCPF(QStringLiteral("11444777000161"));
        c->CodigoCedente = QStringLiteral("777");
        c->Convenio = QStringLiteral("C-1");
        c->SetAgencia(QStringLiteral("0999"));
        c->SetConta(QStringLiteral("55555"));
        c->ContaDigito = QStringLiteral("5");
        boleto.NumeroArquivo = 3;
        boleto.DataArquivo = QDate(2020, 1, 1);
    }
    void esperarNadaAplicado(const std::string& caso) {
        SCOPED_TRACE(caso);
        const TRUVeCedente* c = boleto.Cedente();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(c->Nome, QStringLiteral("EMPRESA DO COMPONENTE"));
        EXPECT_EQ(c->CNPJCPF(), QStringLiteral("11.444.777/0001-61"));
        EXPECT_EQ(c->CodigoCedente, QStringLiteral("777"));
        EXPECT_EQ(c->Convenio, QStringLiteral("C-1"));
        EXPECT_EQ(c->Agencia(), QStringLiteral("0999"));
        EXPECT_EQ(c->Conta(), QStringLiteral("0000055555"));
        EXPECT_EQ(c->ContaDigito, QStringLiteral("5"));
        EXPECT_EQ(boleto.NumeroArquivo, 3);
        EXPECT_EQ(boleto.DataArquivo, QDate(2020, 1, 1));
        EXPECT_EQ(boleto.Banco()->TipoCobranca(), TRUVeTipoCobranca::cobItau);
    }

    // Each numeric field of the title's record with a letter in its last position, the record type and
    // the occurrence garbled, an occurrence of digits outside the bank's table, and a byte of the nosso
    // número that is no digit: refused naming line and field, nothing applied. `numeroLinha` is the title's
    // line in `linhas`.
    void mutarTudo(const QStringList& linhas, int numeroLinha,
                   const std::vector<const talvex::bankslip::CnabRecordLayout*>& layouts, int posTipo,
                   int posOcorrencia, int posNossoNumero) {
        prepararCedente();
        ASSERT_EQ(ler(arquivoDe(linhas)).toStdString(), "");
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
        for (const talvex::bankslip::CnabRecordLayout* layout : layouts) {
            const int linha = layout == layouts.front() ? numeroLinha : numeroLinha + 1;
            for (const talvex::bankslip::CnabField& f : layout->fields) {
                if (!talvex::bankslip::cnabNumericKind(f.kind) || f.kind == K::Zeros)
                    continue;
                QStringList mutada = linhas;
                mutada[linha - 1][f.position + f.size - 2] = QLatin1Char('X');
                prepararCedente();
                const QString erro = ler(arquivoDe(mutada));
                EXPECT_TRUE(erro.contains(QStringLiteral("linha %1, campo %2 (posições %3 a %4)")
                                              .arg(linha)
                                              .arg(QLatin1String(f.id))
                                              .arg(f.position)
                                              .arg(f.position + f.size - 1)))
                    << layout->name << " " << f.id << ": " << erro.toStdString();
                esperarNadaAplicado(f.id);
            }
        }
        const struct {
            const char* caso;
            int posicao;
            const char* byte;
            QString onde;
        } outros[] = {
            {"record type", posTipo, "2",
             QStringLiteral("linha %1: campo tipo de registro (posição %2): valor \"2\"")
                 .arg(numeroLinha)
                 .arg(posTipo)},
            {"occurrence code", posOcorrencia, "O",
             QStringLiteral("linha %1, campo ocorrencia (posições %2 a %3)")
                 .arg(numeroLinha)
                 .arg(posOcorrencia - 1)
                 .arg(posOcorrencia)},
            {"nosso número", posNossoNumero, "l",
             QStringLiteral("linha %1, campo nosso número").arg(numeroLinha)},
            // Digits, but no code of the bank's table for the layout.
            {"occurrence outside the bank's table", posOcorrencia - 1, "99",
             QStringLiteral("linha %1, campo ocorrencia (posições %2 a %3): valor \"99\" não é um código de "
                            "ocorrência que o banco 341 escreve no retorno CNAB")
                 .arg(numeroLinha)
                 .arg(posOcorrencia - 1)
                 .arg(posOcorrencia)},
        };
        for (const auto& o : outros) {
            QStringList mutada = linhas;
            mutada[numeroLinha - 1].replace(o.posicao - 1, int(qstrlen(o.byte)), QLatin1String(o.byte));
            prepararCedente();
            const QString erro = ler(arquivoDe(mutada));
            EXPECT_TRUE(erro.contains(o.onde)) << o.caso << ": " << erro.toStdString();
            EXPECT_TRUE(
                erro.endsWith(QStringLiteral("Nada do arquivo foi lido nem lançado; peça ao banco um novo "
                                             "arquivo de retorno.")))
                << o.caso;
            esperarNadaAplicado(o.caso);
        }
    }
};

const QString kHeader400 = linhaCom(400, {{1, "02RETORNO01COBRANCA"},
                                          {27, "00000000000000004455"},
                                          {47, "PADARIA DO ARQUIVO"},
                                          {77, "341"},
                                          {95, "140126"},
                                          {109, "00057"},
                                          {395, "000001"}});

QString detalhe400() {
    return linhaCom(
        400, {{1, "10211222333000181"},
              {18, "0000"},
              {22, "109"},
              {26, "1234"},
              {30, "00000987"},
              {38, "65-SEU-001"},
              {63, "00000000"},
              {71, "0000001414"},
              {86, "000000000000000000000"},
              {109, "06"},
              {111, "100226"},
              {117, "DOC-1"},
              {147, "050326"},
              {153, "0000000015050"},
              {166, "23704500"},
              {176, "0000000000250"},
              {189, "000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                    "000000000000000000000000000000000000000000000000000000000000000000000000000000000"},
              {296, "110226"},
              {319, "0000000000"},
              {395, "000002"}});
}

TEST_F(RetornoMutacaoTest, Cnab400EveryNumberOfATitleRefusesTheFileAndNothingIsApplied) {
    const QString d = detalhe400();
    const QString trailer = linhaCom(400, {{1, "9201341"}, {395, "000003"}});
    // The nosso número of the generic reader is 71-80: its third-last digit garbled.
    mutarTudo({kHeader400, d, trailer}, 2, {&cnab400::detalheRetorno()}, 1, 110, 78);
    // The assignor of an accepted file is the file's.
    prepararCedente();
    ASSERT_EQ(ler(arquivoDe({kHeader400, d, trailer})).toStdString(), "");
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("PADARIA DO ARQUIVO"));
    EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QStringLiteral("0000001414"));
    EXPECT_EQ(boleto.NumeroArquivo, 57);
}

struct Arquivo240 {
    QString header = linhaCom(240, {{1, "34100000"},
                                    {18, "211222333000181"},
                                    {53, "01234"},
                                    {59, "000000098765"},
                                    {73, "PADARIA DO ARQUIVO"},
                                    {143, "2"},
                                    {144, "14012026"},
                                    {152, "101500"},
                                    {158, "000009"},
                                    {164, "08700000"},
                                    {192, "RESERVADO DA EMPRESA"}});
    QString lote = linhaCom(240, {{1, "34100011R01  040 2011222333000181"},
                                  {54, "01234"},
                                  {60, "000000098765"},
                                  {184, "000000091401202600000000"}});
    QString t = linhaCom(240, {{1, "3410001300001T 06"},
                               {18, "01234"},
                               {24, "000000098765"},
                               {38, "00000000000000001414"},
                               {58, "1"},
                               {74, "05032026"},
                               {82, "000000000012345"},
                               {97, "23704500"},
                               {106, "SEU-1"},
                               {131, "09"},
                               {199, "000000000000150"},
                               {214, "0000000000"}});
    QString u = linhaCom(240, {{1, "3410001300002U 06"},
                               {18, "000000000000000000000000000000000000000000000000000000000000"},
                               {78, "000000000012400000000000012250000000000000000000000000000000"},
                               {138, "1002202611022026"},
                               {158, "00000000000000000000000"},
                               {211, "34100000000000000001414"}});
    QString trailerLote =
        linhaCom(240, {{1, "34100015"},
                       {18, "000004"},
                       {24, "00000000000000000000000000000000000000000000000000000000000000000000000"
                            "0000000000000000000000000000000"},
                       {116, "AVISO001"}});
    QString trailer = linhaCom(240, {{1, "34199999"}, {18, "000001000006000000"}});

    QStringList linhas() const { return {header, lote, t, u, trailerLote, trailer}; }
};

TEST_F(RetornoMutacaoTest, Cnab240EveryNumberOfATitleRefusesTheFileAndNothingIsApplied) {
    const Arquivo240 a;
    // Segments T (line 3) and U (line 4); a digit of the nosso número the generic reader takes (46-55).
    mutarTudo(a.linhas(), 3, {&cnab240::segmentoT(), &cnab240::segmentoU()}, 8, 17, 53);
}

// A bank without a table of its own reads against the FEBRABAN table of movement codes: 17 is in it, 10
// (a code of other banks' own tables) is not.
TEST_F(RetornoMutacaoTest, ABankWithoutATableOfItsOwnReadsTheFebrabanCodes) {
    struct Generico745 : TRUVeBancoClass {
        explicit Generico745(TRUVeBanco* owner) : TRUVeBancoClass(owner) { fpNumero = 745; }
    };
    const talvex::bankslip::BancoFactory citibank = talvex::bankslip::replaceBancoFactory(
        TRUVeTipoCobranca::cobCitiBank, [](TRUVeBanco* owner) -> std::unique_ptr<TRUVeBancoClass> {
            return std::make_unique<Generico745>(owner);
        });
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobCitiBank);
    Arquivo240 a;
    QStringList linhas = a.linhas();
    for (QString& l : linhas)
        l.replace(0, 3, QStringLiteral("745"));
    linhas[2].replace(15, 2, QStringLiteral("17"));
    prepararCedente();
    EXPECT_EQ(ler(arquivoDe(linhas)).toStdString(), "");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    talvex::bankslip::testing::expectOccurrenceRefused(boleto, linhas, 3, 16, "10");
    talvex::bankslip::replaceBancoFactory(TRUVeTipoCobranca::cobCitiBank, citibank);
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);
}

TEST_F(RetornoMutacaoTest, Cnab240LinesWithoutTheirClosingBlanksReadExactly) {
    const Arquivo240 a;
    prepararCedente();
    ASSERT_EQ(ler(arquivoDe(a.linhas())).toStdString(), "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    const auto titulo = [&] {
        TRUVeTitulo* t = boleto.ListadeBoletos()[0];
        return QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(t->NossoNumero(), t->ValorDocumento().toString(), t->ValorRecebido.toString(),
                 t->Vencimento().toString(Qt::ISODate), t->DataCredito.toString(Qt::ISODate),
                 t->OcorrenciaOriginal.CodigoBanco());
    };
    const QString lido = titulo();
    const auto semBrancos = [](QString l) {
        while (l.endsWith(QLatin1Char(' ')))
            l.chop(1);
        return l;
    };
    // Every line of the file trimmed, or one blank longer: the same title.
    QStringList aparadas, longas;
    for (const QString& l : a.linhas()) {
        aparadas << semBrancos(l);
        longas << l + QLatin1Char(' ');
    }
    ASSERT_LT(aparadas[3].size(), 240) << "the fixture's lines end in blanks";
    for (const QStringList& linhas : {aparadas, longas}) {
        prepararCedente();
        ASSERT_EQ(ler(arquivoDe(linhas)).toStdString(), "");
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
        EXPECT_EQ(titulo(), lido);
    }
    // Any other width: a line cut into the record's data, one with a character past 240, or a CNAB 400
    // line one blank short.
    const struct {
        const char* caso;
        int linha;
        QString texto;
        const char* onde;
    } larguras[] = {
        {"segment T cut into its motives", 3, a.t.left(215),
         "linha 3: a linha tem 215 posições; o layout CNAB 240 "
         "pede 240 (só os brancos das posições 224 a 240"},
        {"segment U cut into its amounts", 4, a.u.left(100), "linha 4: a linha tem 100 posições"},
        {"a digit past 240", 3, a.t + QLatin1Char('0'), "linha 3: a linha tem 241 posições"},
        {"header cut", 1, a.header.left(200), "linha 1: a linha tem 200 posições"},
    };
    for (const auto& c : larguras) {
        QStringList linhas = a.linhas();
        linhas[c.linha - 1] = c.texto;
        prepararCedente();
        const QString erro = ler(arquivoDe(linhas));
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.onde))) << c.caso << ": " << erro.toStdString();
        esperarNadaAplicado(c.caso);
    }
    const QString d = detalhe400();
    prepararCedente();
    const QString erro =
        ler(arquivoDe({kHeader400, d.left(399), linhaCom(400, {{1, "9201341"}, {395, "000003"}})}));
    EXPECT_TRUE(
        erro.contains(QStringLiteral("linha 2: a linha tem 399 posições; o layout CNAB 400 pede 400")))
        << erro.toStdString();
    esperarNadaAplicado("CNAB 400 short");
}

} // namespace

namespace {

// The assignor's numbers the generic readers take from the header (CNAB 240) or the first detail (CNAB 400)
// as text: a letter there is refused naming line and field, never dropped into another branch, account or
// tax id.
TEST_F(RetornoMutacaoTest, ALetterInTheAssignorsNumbersRefusesTheFile) {
    const Arquivo240 a;
    const QString d = detalhe400();
    const QString trailer400 = linhaCom(400, {{1, "9201341"}, {395, "000003"}});
    // The line and position garbled, and what the refusal names.
    const struct {
        QStringList linhas;
        std::pair<int, int> onde;
        const char* campo;
    } casos[] = {
        {a.linhas(), {1, 55}, "linha 1, campo agência (posições 53 a 57)"},
        {a.linhas(), {1, 25}, "linha 1, campo CNPJ/CPF do beneficiário (posições 19 a 32)"},
        {a.linhas(), {1, 66}, "linha 1, campo conta (posições 59 a 70)"},
        {{kHeader400, d, trailer400}, {2, 27}, "linha 2, campo agência (posições 26 a 29)"},
        {{kHeader400, d, trailer400}, {2, 34}, "linha 2, campo conta (posições 30 a"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        prepararCedente();
        ASSERT_EQ(ler(arquivoDe(c.linhas)).toStdString(), "");
        QStringList mutada = c.linhas;
        mutada[c.onde.first - 1][c.onde.second - 1] = QLatin1Char('O');
        prepararCedente();
        const QString erro = ler(arquivoDe(mutada));
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.campo))) << erro.toStdString();
        esperarNadaAplicado(c.campo);
    }
}

} // namespace

namespace {

// The generic CNAB 400 reader, called by a bank's own steps without the file's checks, refuses a detail of a
// record type the bank does not write rather than skip its title.
TEST_F(RetornoMutacaoTest, TheGenericReaderRefusesALineOfAnotherRecordType) {
    QString d = detalhe400();
    d[0] = QLatin1Char('2');
    prepararCedente();
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    try {
        boleto.Banco()->BancoClass()->LerRetorno400(
            {kHeader400, detalhe400(), d, linhaCom(400, {{1, "9201341"}, {395, "000004"}})});
        ADD_FAILURE() << "read";
    } catch (const talvex::bankslip::ECnabCampoInvalido& e) {
        EXPECT_EQ(e.Linha(), 3);
        EXPECT_EQ(e.Campo(), QStringLiteral("tipo de registro (posição 1)"));
    }
}

} // namespace
