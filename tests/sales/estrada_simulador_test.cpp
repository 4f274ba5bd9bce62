// The sales desk's NF-e road driven on the data module against the loopback tax authority: what each model
// stores in the sale, the printouts and the mail of an authorised document, the follow-up query of a refused
// one, an authorised NFC-e among others, the pre-issue check, "Gerar XML", a printer that fails after the
// authorisation and a fill that fails after the number was drawn.

#include "estrada_simulador_fixture.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "mime_reader.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

using RUVeNFeConversao::TDFeModeloDF;

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace talvex::test::estrada_simulador_test {
namespace {

// Drives the sales desk's issue and query road against simulators and checks what it leaves behind
// in the database, the requests, the dialogs, the files and the mail. A test prepares its sales
// with vendaPronta, chooses them with selecionar, queues the dialog answers and then runs
// estrada->CriarEnviar or Consultar. Answers are used up in the order they were queued, so they
// must be in place before the run, and Pending() at zero afterwards shows that none was left over.
// Messages and requests pile up over a whole test, so the tests with several runs take a count
// beforehand and compare the difference.
class EstradaSimuladorTest : public EstradaNoSimulador {
protected:
    // The key an NF-e of the sale gets with this number and code, issued today.
    static QString chaveNFe(int numero, int codigo) {
        // The key's month is the issuer's (São Paulo's), whatever zone the test runs in.
        const QDate hoje = QDateTime::currentDateTime().toTimeZone(QTimeZone("America/Sao_Paulo")).date();
        // Number and code are what tell two keys of the same month apart here; everything else is
        // fixed. The result is the bare digits, while the sale stores them behind an "NFe" prefix,
        // so callers strip three characters before they compare.
        return RUVeDFeUtil::GerarChaveAcesso(35, hoje, QString::fromLatin1(kCNPJ), 1, numero, 1, codigo, 55);
    }
    // The road over the sales, each "Deseja enviar E-mail?" answered No.
    void emitir(TDFeModeloDF modelo, const QList<int>& codigos, int perguntasEmail, bool enviar = true) {
        // perguntasEmail has to match the mail questions the run will ask: one too few leaves a
        // question without a scripted answer, one too many shows up in Pending(). A test that
        // expects a refusal queues its own mrOk and calls CriarEnviar directly.
        selecionar(modelo, codigos);
        for (int i = 0; i < perguntasEmail; ++i)
            dialogos->Answer(mrNo);
        estrada->CriarEnviar(enviar);
    }
    // Picks the failures out of everything shown since the test began: a sale's error starts with
    // "Erro: ", while a printer or similar failure is worded with "falhou". Because earlier runs
    // count too, a test that provokes an error first still finds it here after a good second run.
    QStringList erros() const {
        QStringList r;
        for (const QString& m : dialogos->Messages())
            if (m.startsWith(QLatin1String("Erro: ")) || m.contains(QLatin1String("falhou")))
                r << m;
        return r;
    }
};

// One body serves both models because the table carries the column names. Each pass issues a sale
// of its own and also checks that the other model's number and key stayed null, which catches a
// value written to the wrong set of columns.
TEST_F(EstradaSimuladorTest, AnAuthorisedDocumentIsStoredInItsModelsColumnsPrintedAndMailed) {
    struct Caso {
        const char* nome;
        TDFeModeloDF modelo;
        const char *numero, *chave, *status, *motivo, *data, *protocolo; // this model's columns
        const char *outroNumero, *outraChave;                            // the other model's
        const char* modeloDF;
        // An NF-e writes its number to the instalment, so "1" is expected; an NFC-e leaves the
        // instalment without one, which the coalesce in the query below turns into an empty text.
        QString parcelaNF; // the instalment's number after the issue
    };
    const Caso casos[] = {
        {"NF-e", TDFeModeloDF::moNFe, "NF", "CHAVE", "STATUS_COD_ENV", "STATUS_NF", "DATA_NF_RECTO",
         "NF_PROT", "N_CFE", "CHAVE_CFE", nullptr, QStringLiteral("1")},
        {"NFC-e", TDFeModeloDF::moNFCe, "N_CFE", "CHAVE_CFE", "C_STAT_CFE", "X_MOTIVO_CFE", "DATA_CFE",
         "NFCE_PROT", "NF", "CHAVE", "NFCE", QString()},
    };
    int cod = 20;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Sales 21 and 22, one for each model, in the same database. Both are expected to get
        // number 1, so the two models draw from separate sequences.
        vendaPronta(++cod);
        selecionar(c.modelo, {cod});
        QStringList progresso;
        // Both callbacks are set again on each pass because they capture this pass's local
        // variables by reference, and those are gone once the pass ends.
        estrada->OnProgresso = [&progresso](const QString& t) { progresso << t; };
        int recarregada = 0;
        estrada->OnNFCeAutorizada = [&recarregada](int v) { recarregada = v; };
        // The second pass finds the first one's mail already in the simulator, so the check below
        // is for one more than this count.
        const int mensagensAntes = smtp->messages().size();
        // The answers follow the order of the dialogs: the question comes first, then the input
        // box with the address.
        dialogos->Answer(mrYes);                                       // "Deseja enviar E-mail?"
        dialogos->AnswerInput(QStringLiteral("compras@cliente.test")); // the proposed address, confirmed
        estrada->CriarEnviar();

        EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
        EXPECT_EQ(dialogos->Pending(), 0);
        EXPECT_EQ(venda(cod, QLatin1String(c.numero)).toInt(), 1);
        const QString chave = venda(cod, QLatin1String(c.chave)).toString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^NFe35\\d{42}$")).match(chave).hasMatch())
            << chave.toStdString();
        // Skips the three letters of "NFe" and the first 20 digits of the key: 2 of the state, 4
        // of year and month, 14 of the CNPJ. The next two digits are the model, 65 or 55.
        EXPECT_EQ(chave.mid(3 + 20, 2),
                  c.modelo == TDFeModeloDF::moNFCe ? QStringLiteral("65") : QStringLiteral("55"));
        EXPECT_EQ(venda(cod, QLatin1String(c.status)).toString().trimmed(), QStringLiteral("100"));
        EXPECT_TRUE(venda(cod, QLatin1String(c.motivo)).toString().startsWith(QLatin1String("Autorizado")));
        EXPECT_TRUE(venda(cod, QLatin1String(c.data)).toDateTime().isValid());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{15}$"))
                        .match(venda(cod, QLatin1String(c.protocolo)).toString())
                        .hasMatch());
        EXPECT_TRUE(venda(cod, QLatin1String(c.outroNumero)).isNull());
        EXPECT_TRUE(venda(cod, QLatin1String(c.outraChave)).isNull());
        // An NF-e expects nothing in MODELO_DF: its null entry in the table compares as an empty
        // text, as does a null column.
        EXPECT_EQ(venda(cod, QStringLiteral("MODELO_DF")).toString(), QLatin1String(c.modeloDF));
        EXPECT_EQ(modulo
                      ->escalar(QStringLiteral(
                                    R"(select coalesce("NF", '') from "VCTOVENDA" where "CODVENDA" = %1)")
                                    .arg(cod))
                      .toString(),
                  c.parcelaNF);
        // The road reports one text for each sale and an empty one when the run is over, so the
        // last entry is part of what is expected.
        EXPECT_EQ(progresso, (QStringList{QStringLiteral("Saída 1 de 1"), QString()}));
        // The callback brings the sale's code for an NFC-e. For an NF-e it must not fire at all,
        // which the untouched 0 shows.
        EXPECT_EQ(recarregada, c.modelo == TDFeModeloDF::moNFCe ? cod : 0);

        // The printout, the PDF beside the saved XML, and one mail carrying both.
        const QString digitos = chave.mid(3);
        // The two models print to different places: the NF-e through the danfe test double, which
        // lists the files it printed, the NFC-e to the receipt file. value(0) keeps the size check
        // from reading past an empty list.
        if (c.modelo == TDFeModeloDF::moNFe)
            EXPECT_TRUE(danfe->Impressos.size() == 1 && QFileInfo(danfe->Impressos.value(0)).size() > 0);
        else
            EXPECT_GT(QFileInfo(arquivoCupom()).size(), 0);
        // Both files are named after the 44 digits without "NFe", but they sit under different
        // folders: the XML under "nfe", the PDF under "salvar". Expecting exactly one also catches
        // a second copy. On failure the message lists the files found.
        EXPECT_EQ(arquivosSob(QStringLiteral("nfe"), digitos + QStringLiteral("-nfe.xml")).size(), 1)
            << arquivosSob(QString(), QString()).join(u' ').toStdString();
        EXPECT_EQ(arquivosSob(QStringLiteral("salvar"), digitos + QStringLiteral("-nfe.pdf")).size(), 1)
            << arquivosSob(QString(), QString()).join(u' ').toStdString();
        const auto mails = smtp->messages();
        // An assertion that ends the test, since last() below needs at least one mail.
        ASSERT_EQ(mails.size(), mensagensAntes + 1);
        EXPECT_EQ(mails.last().rcptTo, QStringList{QStringLiteral("compras@cliente.test")});
        const auto mime = parseMime(mails.last().data);
        QStringList anexos;
        for (const auto* p : mime.leaves()) {
            // An attachment's name may stand in the disposition or in the content type, so the
            // second is tried when the first gives nothing. A part with neither, such as the text
            // of the mail, is not counted as an attachment.
            QByteArray nome = p->param("content-disposition", "filename");
            if (nome.isEmpty())
                nome = p->param("content-type", "name");
            if (!nome.isEmpty())
                anexos << decodeHeader(nome);
        }
        // The order of the attachments in the mail is not part of the check. Sorted, the PDF comes
        // before the XML because the names differ only in their endings.
        anexos.sort();
        EXPECT_EQ(anexos,
                  (QStringList{digitos + QStringLiteral("-nfe.pdf"), digitos + QStringLiteral("-nfe.xml")}));
    }
}

TEST_F(EstradaSimuladorTest, TheRoadWorksOnlyOnTheDataSetsItWasGiven) {
    // Another data module on the same database stands as the program's while the road issues a sale with a
    // referenced key: the road was built over its own module's data sets, so nothing of it may touch the
    // other one, nor the tax-estimate look-up of its items.
    QTemporaryDir outraPasta;
    const QString ini = outraPasta.filePath(QStringLiteral("talvex.ini"));
    {
        TIniFile f(ini);
        f.WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString());
    }
    // Built on its own settings file. outraPasta is declared earlier and so destroyed later, which
    // keeps that file in place for as long as this module lives.
    Tdm programa(ini);
    TDBConnection& c = *programa.ZConnectionDB;
    // Joined to the same server and database as the road's module, so that a query wrongly run on
    // this one would really open and be noticed by the checks at the end.
    c.HostName = s_db->server().host;
    c.Port = s_db->server().port;
    c.Database = s_db->name();
    c.User = s_db->server().user;
    c.Password = s_db->server().password;
    c.Connect();
    // Swaps the global dm for the length of a scope. antes takes the old pointer before the
    // constructor's body overwrites it, and the destructor puts it back even when the road throws,
    // so later tests do not inherit a pointer to a destroyed module.
    struct Global {
        Tdm* antes = dm;
        explicit Global(Tdm* outro) { dm = outro; }
        ~Global() { dm = antes; }
    };
    const int cod = vendaPronta(35);
    // Gives the sale a referenced key, so that the road also has to read the references' data set,
    // one more place where the wrong module could be used.
    inserir(QStringLiteral("REF_CHAVE_NFE"),
            {{QStringLiteral("CODVENDA"), cod},
             {QStringLiteral("REF_CHAVE"), QStringLiteral("35260306929383000163550010000000011000000014")}});
    // Selected before the swap, so that only the run itself happens while the other module stands
    // as the global one.
    selecionar(TDFeModeloDF::moNFe, {cod});
    {
        Global g(&programa);
        dialogos->Answer(mrNo); // "Deseja enviar E-mail?"
        estrada->CriarEnviar();
    }

    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
    EXPECT_EQ(venda(cod, QStringLiteral("STATUS_COD_ENV")).toString().trimmed(), QStringLiteral("100"));
    // Looks for a request that is a send and also carries the reference. Exactly one is expected:
    // none would mean the reference was lost, two that the sale was sent twice.
    int referenciando = 0;
    for (const SefazRequisicao& r : sefaz->requisicoes())
        if (r.dados.contains(QLatin1String("<enviNFe")) &&
            r.dados.contains(QLatin1String("<refNFe>35260306929383000163550010000000011000000014</refNFe>")))
            ++referenciando;
    EXPECT_EQ(referenciando, 1);
    Tdm& p = programa;
    // None of the other module's data sets may be open after the run. When one is, the failure
    // shows its SQL text, which tells which query went astray.
    for (TDBQuery* q : {p.ZQSaidas.get(), p.ZQItemVenda.get(), p.ZQCFOP.get(), p.ZQNCM.get(),
                        p.ZQRefChaveNFe.get(), p.ZQParamNF.get(), p.ZQPessoa.get(), p.ZQCidade.get(),
                        p.ZQPaises.get(), p.ZQFornecedor.get(), p.ZQRecebimentos.get(), p.ZQProduto.get(),
                        p.ZQUpdate.get(), p.ZQuery.get(), p.ZQuery2.get(), p.ZQIBPTAX.get()})
        EXPECT_FALSE(q->Active()) << q->SQL.Text().toStdString();
}

// Each case sends three sales in one run, with the troubled one in the middle. That shows both
// that the query goes to the right sale and that the run carries on after it.
TEST_F(EstradaSimuladorTest, ASendNotAuthorisedIsFollowedByOneQueryOfThatSaleOnly) {
    struct Caso {
        const char* nome;
        int cStat; // the authority's answer to the sale in the middle; 204: it was authorised before
        const char* xMotivo;
        const char *status, *motivo; // what the sale keeps
        bool protocolo;
        int consultas; // a denial is an answer of its own: nothing to query
    };
    const Caso casos[] = {
        {"duplicate of a document authorised before: the query records it", 204, nullptr, "100",
         "Autorizado o uso", true, 1},
        {"denied", 110, "Uso Denegado: Irregularidade fiscal do destinatário", "110", "Uso Denegado", true,
         0},
        {"rejected", 539, "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso", "539",
         "Rejeição: Duplicidade de NF-e com diferença", false, 1},
    };
    int base = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Gives each case its own sales: 11, 12 and 13, then 21, 22 and 23, then 31, 32 and 33.
        base += 10;
        const int antes = base + 1, meio = base + 2, depois = base + 3;
        vendaPronta(antes);
        vendaPronta(depois);
        QString chave;
        if (c.cStat == 204) {
            // Authorised, but its answer never reached the sale (the workstation lost it).
            vendaPronta(meio);
            // A run of its own, with its single mail question, gets the sale properly authorised
            // before its answer is wiped.
            emitir(TDFeModeloDF::moNFe, {meio}, 1);
            chave = venda(meio, QStringLiteral("CHAVE")).toString().mid(3);
            ASSERT_EQ(venda(meio, QStringLiteral("STATUS_COD_ENV")).toString(), QStringLiteral("100"));
            // Clears the answer but leaves number, code and key, so the next send goes out under
            // the same key and meets the document already authorised.
            s_db->exec(QStringLiteral(R"(UPDATE "VENDAS" SET "STATUS_COD_ENV" = NULL, "STATUS_NF" = NULL, )"
                                      R"("NF_PROT" = NULL, "DATA_NF_RECTO" = NULL WHERE "CODVENDA" = %1)")
                           .arg(meio));
        } else {
            // Number and code are set beforehand so that the key is known before the send. The
            // denied sale, for example, has base 20 and so number 720, and the refusal can be
            // registered under the key made of 720 and 41526374.
            vendaPronta(meio, {{QStringLiteral("NF"), 700 + base},
                               {QStringLiteral("CNF"), QStringLiteral("41526374")}});
            chave = chaveNFe(700 + base, 41526374);
            autoridade->recusar(chave, c.cStat, QString::fromUtf8(c.xMotivo));
        }
        // Taken after the preparation, so that the first authorisation of the duplicate case is
        // not counted in the run under test.
        const int consultas = requisicoes("consSitNFe");
        const int vistas = dialogos->Messages().size();
        selecionar(TDFeModeloDF::moNFe, {antes, meio, depois});
        dialogos->Answer(mrNo); // no mail for the first
        // The answers stand in the order of the sales. A refusal needs an mrOk between the two
        // mail answers, while the duplicate needs none because it ends without an error. A
        // different order would hand the wrong button to the wrong dialog.
        if (c.cStat != 204)
            dialogos->Answer(mrOk); // the refusal, shown
        dialogos->Answer(mrNo);
        estrada->CriarEnviar();

        EXPECT_EQ(dialogos->Pending(), 0);
        const QStringList mostradas = dialogos->Messages().mid(vistas);
        const QString esperada = QStringLiteral("Erro: Saída %1 - ").arg(meio) + QString::fromUtf8(c.motivo);
        // For a refused sale the list of all errors must equal the list of expected ones, so an
        // error from a neighbouring sale fails here. An empty list would satisfy that as well,
        // hence the separate check for exactly one.
        EXPECT_EQ(mostradas.filter(QStringLiteral("Erro: ")),
                  c.cStat == 204 ? QStringList() : mostradas.filter(esperada))
            << mostradas.join(u'\n').toStdString();
        if (c.cStat != 204)
            EXPECT_EQ(mostradas.filter(esperada).size(), 1) << mostradas.join(u'\n').toStdString();
        // One query for the duplicate and one for the rejection, none for the denial. The
        // difference covers the whole run, so a query about one of the neighbours would raise it.
        EXPECT_EQ(requisicoes("consSitNFe") - consultas, c.consultas);
        QStringList consultadas;
        // Gathers the queries of the whole test, those of earlier cases included. The last one
        // belongs to this case, which is why only that one is compared with the key.
        for (const SefazRequisicao& r : sefaz->requisicoes())
            if (r.dados.contains(QLatin1String("<consSitNFe")))
                consultadas << r.dados;
        if (c.consultas > 0) {
            ASSERT_FALSE(consultadas.isEmpty());
            EXPECT_TRUE(consultadas.last().contains(QStringLiteral("<chNFe>") + chave))
                << consultadas.last().toStdString();
        }
        // The stored value carries the "NFe" prefix and chave does not, so it is removed before
        // the two are compared.
        EXPECT_EQ(venda(meio, QStringLiteral("CHAVE")).toString().remove(QStringLiteral("NFe")), chave);
        EXPECT_EQ(venda(meio, QStringLiteral("STATUS_COD_ENV")).toString(), QLatin1String(c.status));
        EXPECT_TRUE(
            venda(meio, QStringLiteral("STATUS_NF")).toString().startsWith(QString::fromUtf8(c.motivo)))
            << venda(meio, QStringLiteral("STATUS_NF")).toString().toStdString();
        // A denial comes with a protocol just as an authorisation does; a rejection leaves the
        // column empty.
        EXPECT_EQ(venda(meio, QStringLiteral("NF_PROT")).toString().isEmpty(), !c.protocolo);
        for (int outra : {antes, depois})
            EXPECT_EQ(venda(outra, QStringLiteral("STATUS_COD_ENV")).toString(), QStringLiteral("100"))
                << outra;
    }
}

// A denied sale keeps its number at the authority: sending it again is refused with what to do, nothing
// goes out, and the sales around it are issued.
TEST_F(EstradaSimuladorTest, ADeniedSaleIsNotSentAgainWithItsNumber) {
    // Every one of these status codes must be treated as a denial, so each gets a sale of its own,
    // 81 to 85, numbered 881 to 885.
    const char* denegacoes[] = {"110", "205", "301", "302", "303"};
    int cod = 80;
    for (const char* status : denegacoes) {
        SCOPED_TRACE(status);
        ++cod;
        // The denied state is written straight into the sale, with no send before it: the road has
        // to recognise it from the stored status alone.
        vendaPronta(cod, {{QStringLiteral("NF"), 800 + cod},
                          {QStringLiteral("STATUS_COD_ENV"), QString::fromLatin1(status)},
                          {QStringLiteral("STATUS_NF"), QStringLiteral("Uso Denegado")}});
        const int envios = requisicoes("enviNFe");
        const int vistas = dialogos->Messages().size();
        selecionar(TDFeModeloDF::moNFe, {cod});
        dialogos->Answer(mrOk); // the refusal, shown
        estrada->CriarEnviar();

        EXPECT_EQ(dialogos->Pending(), 0);
        // Unchanged, so the refusal came from the road itself before any request left.
        EXPECT_EQ(requisicoes("enviNFe"), envios);
        const QStringList mostradas = dialogos->Messages().mid(vistas);
        ASSERT_EQ(mostradas.size(), 1) << mostradas.join(u'\n').toStdString();
        EXPECT_TRUE(mostradas[0].contains(QStringLiteral("nº %1 foi denegada").arg(800 + cod)))
            << mostradas[0].toStdString();
        EXPECT_TRUE(mostradas[0].contains(QStringLiteral("nova saída"))) << mostradas[0].toStdString();
        // Number and status stay as they were: the refusal neither draws a new number nor clears
        // the denial.
        EXPECT_EQ(venda(cod, QStringLiteral("NF")).toInt(), 800 + cod);
        EXPECT_EQ(venda(cod, QStringLiteral("STATUS_COD_ENV")).toString(), QString::fromLatin1(status));
    }
}

TEST_F(EstradaSimuladorTest, AnAuthorisedNFCeAmongOthersIsReprintedAndTheRunGoesOn) {
    vendaPronta(61);
    emitir(TDFeModeloDF::moNFCe, {61}, 1);
    ASSERT_EQ(venda(61, QStringLiteral("C_STAT_CFE")).toString(), QStringLiteral("100"));
    vendaPronta(62);
    vendaPronta(63);
    // The receipt file grows with each printing, so its size now is the mark against which a
    // reprint is recognised.
    const qint64 impresso = QFileInfo(arquivoCupom()).size();
    const int envios = requisicoes("enviNFe");

    QStringList progresso;
    // Starts at -1 so that the comparison below fails if the second sale's progress text never
    // comes.
    qint64 aoPassarParaASegunda = -1;
    estrada->OnProgresso = [&](const QString& t) {
        progresso << t;
        // The text for the second sale is the moment between the two: whatever the file has gained
        // by then was printed for the first.
        if (t == QStringLiteral("Saída 2 de 3"))
            aoPassarParaASegunda = QFileInfo(arquivoCupom()).size();
    };
    int recarregada = 0;
    estrada->OnNFCeAutorizada = [&recarregada](int v) { recarregada = v; };
    // Two mail questions for three sales: the one already authorised is printed again but not
    // offered by mail.
    emitir(TDFeModeloDF::moNFCe, {61, 62, 63}, 2);

    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
    EXPECT_EQ(dialogos->Pending(), 0);
    EXPECT_EQ(progresso, (QStringList{QStringLiteral("Saída 1 de 3"), QStringLiteral("Saída 2 de 3"),
                                      QStringLiteral("Saída 3 de 3"), QString()}));
    EXPECT_GT(aoPassarParaASegunda, impresso); // its receipt again, before the next sale
    // Only 62 and 63 are sent; 61 keeps its number 1 and the others continue with 2 and 3.
    EXPECT_EQ(requisicoes("enviNFe") - envios, 2);
    EXPECT_EQ(venda(61, QStringLiteral("N_CFE")).toInt(), 1);
    EXPECT_EQ(venda(62, QStringLiteral("N_CFE")).toInt(), 2);
    EXPECT_EQ(venda(63, QStringLiteral("N_CFE")).toInt(), 3);
    for (int v : {62, 63})
        EXPECT_EQ(venda(v, QStringLiteral("C_STAT_CFE")).toString(), QStringLiteral("100")) << v;
    // The variable keeps the last value it was given, so this shows that the final report was for
    // the last sale of the run.
    EXPECT_EQ(recarregada, 63);
}

TEST_F(EstradaSimuladorTest, ASaleFailingTheCheckIsSkippedWithItsLinesAndTheNextIsIssued) {
    vendaPronta(71);
    // Two faults on the item, one null and one empty text, so that both ways of leaving a field
    // blank are covered by the check.
    s_db->exec(
        QStringLiteral(R"(UPDATE "ITEMVENDA" SET "NCM_ITEM" = NULL, "UNIDADE" = '' WHERE "CODVENDA" = 71)"));
    // There is no WHERE, so every client on record loses the district. Client 11 is inserted
    // afterwards for that reason: placed earlier, it would lose its own and sale 72 would fail the
    // check too.
    s_db->exec(QStringLiteral(R"(UPDATE "CADCLI" SET "BAIRRO" = NULL)"));
    vendaPronta(72, {{QStringLiteral("CODCLI"), 11}});
    inserir(QStringLiteral("CADCLI"), {{QStringLiteral("CODCLI"), 11},
                                       {QStringLiteral("RAZAOSOC"), QStringLiteral("OUTRO CLIENTE LTDA")},
                                       {QStringLiteral("CPF"), QStringLiteral("11.222.333/0001-81")},
                                       {QStringLiteral("TIPO_DOC"), QStringLiteral("CNPJ")},
                                       {QStringLiteral("RUA"), QStringLiteral("RUA A")},
                                       {QStringLiteral("NUMERO"), QStringLiteral("1")},
                                       {QStringLiteral("BAIRRO"), QStringLiteral("CENTRO")},
                                       {QStringLiteral("CEP"), QStringLiteral("01001-000")},
                                       {QStringLiteral("CODCIDADE"), kCidadeSP},
                                       {QStringLiteral("PAISES_BACEN"), 1058}});
    selecionar(TDFeModeloDF::moNFe, {71, 72});
    dialogos->Answer(mrOk); // the check's warning
    dialogos->Answer(mrNo); // no mail for the second
    estrada->CriarEnviar();

    EXPECT_EQ(dialogos->Pending(), 0);
    ASSERT_FALSE(dialogos->Messages().isEmpty());
    // All the faults of a sale come in one message, each line closed by a carriage return, the
    // item's first and the client's after. One mrOk is therefore enough for the three of them.
    EXPECT_EQ(dialogos->Messages().first(),
              QStringLiteral("Cadastre o NCM do item CAMISETA!\rCadastre a Unidade do item CAMISETA!\r"
                             "Cadastre o Bairro do cliente!\r"));
    EXPECT_TRUE(venda(71, QStringLiteral("NF")).isNull()); // no number spent on it
    EXPECT_TRUE(venda(71, QStringLiteral("CHAVE")).isNull());
    EXPECT_EQ(requisicoes("enviNFe"), 1);
    // Sale 72 gets number 1, which confirms that the check on 71 ran before any number was drawn.
    EXPECT_EQ(venda(72, QStringLiteral("NF")).toInt(), 1);
    EXPECT_EQ(venda(72, QStringLiteral("STATUS_COD_ENV")).toString(), QStringLiteral("100"));
}

TEST_F(EstradaSimuladorTest, GerarXmlWritesASignedValidDocumentAndSendsNothing) {
    vendaPronta(81);
    selecionar(TDFeModeloDF::moNFe, {81});
    dialogos->Answer(mrOk); // "Arquivo gerado em: "
    // With false the road stops after the document is written; no mail question comes, just the
    // notice with the path.
    estrada->CriarEnviar(false);

    ASSERT_EQ(dialogos->Messages().size(), 1);
    const QString aviso = dialogos->Messages().first();
    ASSERT_TRUE(aviso.startsWith(QLatin1String("Arquivo gerado em: "))) << aviso.toStdString();
    // The path is taken from the notice itself, so the checks below read the very file the
    // operator is told about.
    const QString arquivo = aviso.mid(QStringLiteral("Arquivo gerado em: ").size());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    const QString xml = QString::fromUtf8(f.readAll());
    // An empty result means the document passed the schema; otherwise the text holds the problem
    // and shows in the failure.
    EXPECT_EQ(SefazSimulador::validar(schemas() + QStringLiteral("/nfe_v4.00.xsd"), xml), QString());
    TRUVeNFe leitor;
    // The reader is a separate component with its own settings, so its library is chosen before it
    // loads the file and checks the signature.
    leitor.Configuracoes().Geral().SetSSLLib(TSSLLib::libOpenSSL);
    ASSERT_TRUE(leitor.NotasFiscais().LoadFromFile(arquivo));
    EXPECT_TRUE(leitor.NotasFiscais().Items(0)->VerificarAssinatura());

    EXPECT_EQ(sefaz->requisicoes().size(), 0u);
    const QString chave = venda(81, QStringLiteral("CHAVE")).toString();
    // The sale, the loaded document and the Id attribute in the file must all agree on one key.
    // The stored form includes the "NFe" prefix, while NumID gives the digits without it.
    EXPECT_EQ(chave, QStringLiteral("NFe") + leitor.NotasFiscais().Items(0)->NumID());
    EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"") + chave + u'"'));
    for (const char* vazia : {"STATUS_COD_ENV", "STATUS_NF", "NF_PROT", "NF_REC", "DATA_NF_RECTO"})
        EXPECT_TRUE(venda(81, QLatin1String(vazia)).toString().isEmpty()) << vazia;
    // Writing the XML does use up a number, although nothing was sent.
    EXPECT_EQ(venda(81, QStringLiteral("NF")).toInt(), 1);
}

TEST_F(EstradaSimuladorTest, APrinterFailingAfterTheAuthorisationWarnsOnlyOnceTheAnswerIsCommitted) {
    vendaPronta(91);
    // Makes the test double's printing fail; the send itself is not affected.
    danfe->Falhar = true;
    struct Visto {
        QString texto, statusGravado;
    };
    std::vector<Visto> vistos;
    // No answer is queued on purpose, so every dialog lands here. Reading the sale's status while
    // the dialog is up shows what was stored at that moment, which a check after the run could not
    // tell.
    dialogos->OnUnscripted = [&](const QString& problema) {
        vistos.push_back({problema, venda(91, QStringLiteral("STATUS_COD_ENV")).toString()});
    };
    selecionar(TDFeModeloDF::moNFe, {91});
    estrada->CriarEnviar();

    // Ends the test unless there are exactly two, because both entries are read by index below.
    ASSERT_EQ(vistos.size(), 2u); // the warning, then the mail question (left unanswered)
    EXPECT_TRUE(
        vistos[0].texto.contains(QStringLiteral("Documento autorizado e gravado, mas a impressão falhou: "
                                                "Impressora fora de linha")))
        << vistos[0].texto.toStdString();
    EXPECT_EQ(vistos[0].statusGravado, QStringLiteral("100"));
    EXPECT_TRUE(vistos[1].texto.contains(QStringLiteral("Deseja enviar E-mail?")));
    EXPECT_TRUE(danfe->Impressos.isEmpty());
    // The PDF is not the printer's: it is still written.
    const QString digitos = venda(91, QStringLiteral("CHAVE")).toString().mid(3);
    EXPECT_EQ(arquivosSob(QStringLiteral("salvar"), digitos + QStringLiteral("-nfe.pdf")).size(), 1);
    // The mail question got no yes, so nothing is sent even though the document is authorised.
    EXPECT_TRUE(smtp->messages().isEmpty());
}

TEST_F(EstradaSimuladorTest, AFillFailingAfterTheNumberIsIssuedAgainWithTheSameNumberAndCode) {
    vendaPronta(95);
    // A text where a number is expected makes the filling of the document stop with a conversion
    // error, at a point where the sale's number has already been drawn.
    s_db->exec(QStringLiteral(R"(UPDATE "CADPROD" SET "CPRODANP" = 'ABC')"));
    selecionar(TDFeModeloDF::moNFe, {95});
    dialogos->Answer(mrOk);
    estrada->CriarEnviar();
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(
        dialogos->Messages().first().startsWith(QStringLiteral("Erro: Saída 95 - 'ABC' não é um valor")))
        << dialogos->Messages().first().toStdString();
    EXPECT_EQ(requisicoes("enviNFe"), 0);
    // Number and code survive the failure. If they were rolled back, the next attempt would draw
    // new ones and leave a gap in the numbering.
    EXPECT_EQ(venda(95, QStringLiteral("NF")).toInt(), 1);
    const QString codigo = venda(95, QStringLiteral("CNF")).toString();
    EXPECT_EQ(codigo.size(), 8) << "the key's code is kept with the number";

    // The operator mends the product and issues the sale again.
    s_db->exec(QStringLiteral(R"(UPDATE "CADPROD" SET "CPRODANP" = NULL)"));
    emitir(TDFeModeloDF::moNFe, {95}, 1);
    // The one error is that of the first run, still in the list; the second run adds none.
    EXPECT_EQ(erros().size(), 1) << erros().join(u'\n').toStdString();
    EXPECT_EQ(venda(95, QStringLiteral("NF")).toInt(), 1);
    EXPECT_EQ(venda(95, QStringLiteral("STATUS_COD_ENV")).toString(), QStringLiteral("100"));
    const QString chave = venda(95, QStringLiteral("CHAVE")).toString().mid(3);
    // Rebuilding the key from number 1 and the code read after the failure shows that the second
    // run used both again and drew neither anew.
    EXPECT_EQ(chave, chaveNFe(1, codigo.toInt()));
    EXPECT_EQ(requisicoes("enviNFe"), 1);
}

TEST_F(EstradaSimuladorTest, ConsultarStoresACancellationWithItsEffectsAndWarnsOnlyForOneSale) {
    vendaPronta(101);
    vendaPronta(102);
    emitir(TDFeModeloDF::moNFe, {101, 102}, 2);
    ASSERT_EQ(venda(101, QStringLiteral("STATUS_COD_ENV")).toString(), QStringLiteral("100"));
    // Cancelled at the authority from another workstation.
    autoridade->cancelar(venda(101, QStringLiteral("CHAVE")).toString().mid(3), false);
    QList<int> avisos;
    // Keeps just the warning about the limit of queries, with its duration, so that other timed
    // messages do not disturb the count.
    estrada->OnMensagemTemporizada = [&avisos](const QString& texto, int ms) {
        if (texto.startsWith(QStringLiteral("ATENÇÃO: Ao exceder o limite de 10 consultas")))
            avisos << ms;
    };
    const int consultas = requisicoes("consSitNFe");

    // Works on the two sales still selected from the issue above, and makes one query for each.
    estrada->Consultar();
    EXPECT_EQ(requisicoes("consSitNFe") - consultas, 2);
    EXPECT_TRUE(avisos.isEmpty()); // two sales: no warning
    EXPECT_EQ(venda(101, QStringLiteral("STATUS_COD_ENV")).toString(), QStringLiteral("101"));
    EXPECT_EQ(venda(101, QStringLiteral("STATUS_NF")).toString(),
              QStringLiteral("Cancelamento de NF-e homologado"));
    EXPECT_EQ(venda(101, QStringLiteral("STATUS_NF_REC")).toString(),
              QStringLiteral("Cancelamento de NF-e homologado"));
    // The cancelled sale's receivables are gone, the other's stay.
    EXPECT_EQ(
        modulo->escalar(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODVENDA" = 101)")).toInt(),
        0);
    EXPECT_TRUE(venda(101, QStringLiteral("CODFORMAPAGTO")).isNull());
    EXPECT_EQ(
        modulo->escalar(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODVENDA" = 102)")).toInt(),
        1);
    EXPECT_EQ(venda(102, QStringLiteral("STATUS_COD_ENV")).toString(), QStringLiteral("100"));

    // Replaces the selection with a single sale, which is the condition for the warning; it is
    // then shown once, for 20000 ms.
    estrada->SaidasID() = QStringList{QStringLiteral("102")};
    estrada->Consultar();
    EXPECT_EQ(avisos, QList<int>{20000});
    EXPECT_EQ(venda(102, QStringLiteral("STATUS_COD_ENV")).toString(), QStringLiteral("100"));
    EXPECT_EQ(dialogos->Pending(), 0);
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

// The authority answers the query of a document cancelled by event with the event's code: the sale is
// stored as cancelled and its receivables go.
TEST_F(EstradaSimuladorTest, ConsultarStoresACancellationByEventAsCancelled) {
    vendaPronta(103);
    emitir(TDFeModeloDF::moNFe, {103}, 1);
    ASSERT_EQ(venda(103, QStringLiteral("STATUS_COD_ENV")).toString(), QStringLiteral("100"));
    // Makes sure there are receivables to begin with; without them the count of zero after the
    // query would prove nothing.
    ASSERT_GT(
        modulo->escalar(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODVENDA" = 103)")).toInt(),
        0);
    // The true makes it a cancellation by event. The sale must still end with status 101, the same
    // as for a plain cancellation.
    autoridade->cancelar(venda(103, QStringLiteral("CHAVE")).toString().mid(3), true);
    // A single sale brings up the timed warning, which this test has no interest in, so it is
    // received and dropped.
    estrada->OnMensagemTemporizada = [](const QString&, int) {};
    estrada->SaidasID() = QStringList{QStringLiteral("103")};

    estrada->Consultar();
    EXPECT_EQ(venda(103, QStringLiteral("STATUS_COD_ENV")).toString(), QStringLiteral("101"));
    EXPECT_EQ(
        modulo->escalar(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODVENDA" = 103)")).toInt(),
        0);
    EXPECT_TRUE(venda(103, QStringLiteral("CODFORMAPAGTO")).isNull());
    EXPECT_EQ(dialogos->Pending(), 0);
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
}

TEST_F(EstradaSimuladorTest, ASendWithoutAnswerKeepsTheKeyQueriesNothingAndIssuesAgainUnderIt) {
    vendaPronta(111);
    // Answers the send with an HTTP error instead of a document, so the road cannot know whether
    // the authority took it.
    sefaz->responder(sefaz_nfe::Autorizacao, {500, "text/plain", "Servico temporariamente indisponivel", 0});
    selecionar(TDFeModeloDF::moNFe, {111});
    dialogos->Answer(mrOk);
    estrada->CriarEnviar();
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages().first().startsWith(QStringLiteral("Erro: Saída 111 - ")));
    const QString chave = venda(111, QStringLiteral("CHAVE")).toString();
    // The three letters of "NFe" and the 44 digits: the key was stored before the answer was
    // awaited.
    EXPECT_EQ(chave.size(), 47);
    EXPECT_TRUE(venda(111, QStringLiteral("STATUS_COD_ENV")).isNull());
    // Unlike a rejection, which is followed by a query, a send without an answer is not.
    EXPECT_EQ(requisicoes("consSitNFe"), 0);

    // Takes back the prepared error so that the simulator answers sends normally again.
    sefaz->esquecerRespostas(sefaz_nfe::Autorizacao);
    emitir(TDFeModeloDF::moNFe, {111}, 1);
    // The same key and, below, the same number: should the authority have taken the first send, a
    // second one under a new key would have been a second document for one sale.
    EXPECT_EQ(venda(111, QStringLiteral("CHAVE")).toString(), chave);
    EXPECT_EQ(venda(111, QStringLiteral("STATUS_COD_ENV")).toString(), QStringLiteral("100"));
    EXPECT_EQ(venda(111, QStringLiteral("NF")).toInt(), 1);
}

// A send that stops before the document has its key (here no signing library chosen) leaves no key in the
// sale: once the setting is mended the same sale is issued, not refused for a key it never had.
TEST_F(EstradaSimuladorTest, ASendStoppedBeforeTheKeyStoresNoneAndTheSaleIsIssuedOnceMended) {
    vendaPronta(112);
    selecionar(TDFeModeloDF::moNFe, {112});
    // Reaches the component the road itself uses, through the module's host, so the changed
    // setting applies to the run below.
    TRUVeNFe& c = *modulo->host->Familia<talvex::host::FamiliaNFe>().RUVeNFe;
    c.Configuracoes().Geral().SetSSLCryptLib(TSSLCryptLib::cryNone);
    dialogos->Answer(mrOk);
    estrada->CriarEnviar();
    ASSERT_FALSE(dialogos->Messages().isEmpty());
    EXPECT_TRUE(dialogos->Messages().first().startsWith(QStringLiteral("Erro: Saída 112 - ")))
        << dialogos->Messages().first().toStdString();
    const QVariant chave = venda(112, QStringLiteral("CHAVE"));
    // Accepts no key or a complete one of 47 characters; what must not be stored is a fragment
    // such as the bare prefix.
    EXPECT_TRUE(chave.isNull() || chave.toString().size() == 47) << chave.toString().toStdString();
    EXPECT_TRUE(venda(112, QStringLiteral("STATUS_COD_ENV")).isNull());

    emitir(TDFeModeloDF::moNFe, {112}, 1);
    EXPECT_EQ(venda(112, QStringLiteral("STATUS_COD_ENV")).toString(), QStringLiteral("100"));
    EXPECT_EQ(venda(112, QStringLiteral("CHAVE")).toString().size(), 47);
}

// The company register stores its files page with "Salvar Arquivos em Pastas Separadas" unticked, which is
// the component's saving switch: the authorised document is still kept on disk, printed and found by the
// query (before, the DANFE said "Arquivo XML não encontrado ou chave inexistente!" and no XML was left).
TEST_F(EstradaSimuladorTest, TheAuthorisedDocumentIsKeptOnDiskWhenTheFilesPageLeavesSavingOff) {
    // The switch is kept for each company under a name ending in its CNPJ. It is written and
    // flushed to the file before the issue, since the road has to meet it already turned off.
    modulo->d->Ini->WriteString(QStringLiteral("Arquivos"), QStringLiteral("Salvar_") + QLatin1String(kCNPJ),
                                QStringLiteral("0"));
    modulo->d->Ini->UpdateFile();
    vendaPronta(113);
    emitir(TDFeModeloDF::moNFe, {113}, 1);
    ASSERT_EQ(venda(113, QStringLiteral("STATUS_COD_ENV")).toString().trimmed(), QStringLiteral("100"))
        << dialogos->Messages().join(u'\n').toStdString();
    const QString digitos = venda(113, QStringLiteral("CHAVE")).toString().mid(3);
    EXPECT_EQ(arquivosSob(QStringLiteral("nfe"), digitos + QStringLiteral("-nfe.xml")).size(), 1)
        << arquivosSob(QString(), QString()).join(u' ').toStdString();
    EXPECT_EQ(danfe->Impressos.size(), 1);
    EXPECT_FALSE(
        dialogos->Messages().contains(QStringLiteral("Arquivo XML não encontrado ou chave inexistente!")))
        << dialogos->Messages().join(u'\n').toStdString();
    // The sale has to be loaded first, because CarregarXMLSaidaAtual works on whichever sale is
    // current. Its success shows that the saved file can be found again from the sale.
    ASSERT_TRUE(estrada->CarregarSaida(QStringLiteral("113")));
    EXPECT_TRUE(estrada->CarregarXMLSaidaAtual());
}

// A first send that fails on the certificate (a mistyped password), the password mended on the company
// register (whose save sets the components up again from the file, "Salvar Arquivos em Pastas Separadas"
// unticked) and the same sale sent again from the tab still open: the authorised document has its XML, its
// printout and its PDF like a clean send, and the tab finds it again (before, none was written and
// "Consultar" and the DANFE said "Arquivo XML não encontrado ou chave inexistente!").
TEST_F(EstradaSimuladorTest, AnAuthorisedRetryAfterACertificateFailureHasItsFiles) {
    const QString c = QString::fromLatin1(kCNPJ);
    // Does what saving the company register does to the file: it stores the password and turns
    // saving off. The password is protected with a binding to its section and name, so the same
    // two must be used for protecting and for writing.
    const auto senha = [this, &c](const QString& valor) {
        const QString secao = QStringLiteral("Certificado"), chave = QStringLiteral("Senha_") + c;
        modulo->d->Ini->WriteString(secao, chave, ProtectSetting(valor, TProtectBinding::Ini(secao, chave)));
        modulo->d->Ini->WriteString(QStringLiteral("Arquivos"), QStringLiteral("Salvar_") + c,
                                    QStringLiteral("0"));
        modulo->d->Ini->UpdateFile();
    };
    vendaPronta(114);
    senha(QStringLiteral("senha-errada"));
    selecionar(TDFeModeloDF::moNFe, {114});
    dialogos->Answer(mrOk);
    estrada->CriarEnviar();
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages().first().startsWith(QStringLiteral("Erro: Saída 114 - ")));
    // The failure comes before the sending, so the sale has no status and the authority has seen
    // no request.
    EXPECT_TRUE(venda(114, QStringLiteral("STATUS_COD_ENV")).isNull());
    EXPECT_EQ(requisicoes("enviNFe"), 0);

    senha(nfePkiDeTeste().clientPkcs12Password);
    // Applies the two stages again from the file, the certificate before the NF-e, so that the
    // components take up the mended password along with the switch that is off.
    for (const QString& etapa : {QStringLiteral("Certificado"), QStringLiteral("NFe")})
        modulo->host->AposEtapa(etapa, talvex::host::ContextoDe(*modulo->d->Ini, *modulo->d->ZQEmpresa));
    dialogos->Answer(mrNo); // "Deseja enviar E-mail?"
    // No new selection is made: the retry runs on the one from the failed attempt, as it would
    // from a tab left open.
    estrada->CriarEnviar();
    ASSERT_EQ(venda(114, QStringLiteral("STATUS_COD_ENV")).toString().trimmed(), QStringLiteral("100"))
        << dialogos->Messages().join(u'\n').toStdString();
    const QString digitos = venda(114, QStringLiteral("CHAVE")).toString().mid(3);
    EXPECT_EQ(arquivosSob(QStringLiteral("nfe"), digitos + QStringLiteral("-nfe.xml")).size(), 1)
        << arquivosSob(QString(), QString()).join(u' ').toStdString();
    EXPECT_EQ(arquivosSob(QStringLiteral("salvar"), digitos + QStringLiteral("-nfe.pdf")).size(), 1)
        << arquivosSob(QString(), QString()).join(u' ').toStdString();
    // One printout in all, which belongs to the retry; the failed attempt printed nothing.
    EXPECT_EQ(danfe->Impressos.size(), 1);
    EXPECT_FALSE(
        dialogos->Messages().contains(QStringLiteral("Arquivo XML não encontrado ou chave inexistente!")))
        << dialogos->Messages().join(u'\n').toStdString();
    ASSERT_TRUE(estrada->CarregarSaida(QStringLiteral("114")));
    EXPECT_TRUE(estrada->CarregarXMLSaidaAtual());
}

} // namespace
} // namespace talvex::test::estrada_simulador_test
