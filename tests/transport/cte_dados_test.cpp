/*
 * Exercises the CT-e editing object from header to deletion: validation, ICMS, imported files and
 * sales, instalments, numbering and search. Most tests open it through the fixture, fill the
 * header, change detail rows and call Salvar, then compare the header in memory with what the
 * tables hold. Totals are chained: documents give weight and value, the factors turn these into
 * freight components, and the components give the ICMS base and the total. Other tests check that
 * a cancelled edit or a refused deletion leaves the saved rows as they were.
 */
#include "transport/cte_dados.h"
#include "transport/dao_cte.h"
#include "transport/transport_exceptions.h"

#include "cte_fixture.h"

#include <QThread>
#include <set>

using namespace talvex::transport;
using namespace transporte_teste;

namespace {

class CteDadosTest : public CteTeste {
protected:
    // Returns the message of the exception f throws, or "<sem erro>" when it throws none, so a
    // missing error shows up as a readable mismatch. Exceptions of other types pass through and
    // fail the test.
    QString erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const ERUVeException& e) {
            return e.Message();
        }
        return QStringLiteral("<sem erro>");
    }
    // Puts all component rows into one string sorted by description, such as "Ademe=15.00,Frete
    // Peso=12.50". There is no filter by CT-e, so it suits tests that keep a single one.
    QString componentes() const {
        return ler(QStringLiteral(
                       R"(select string_agg("DESCRICAO" || '=' || "VALOR"::text, ',' order by "DESCRICAO") )"
                       R"(from "CTE_COMPONENTES")"))
            .toString();
    }
    // The cast to float8 drops trailing zeros, so a stored 25.000 compares as 25.
    QString quantidades() const {
        return ler(QStringLiteral(
                       R"(select string_agg("MEDIDA" || '=' || "QUANTIDADE"::float8::text || ' ' || "UNIDADE", )"
                       R"(',' order by "MEDIDA") from "CTE_INFQ")"))
            .toString();
    }
    // Reads the header in memory, which may hold values not saved yet.
    double cab(const char* c) const { return cte->Cabecalho().FieldByName(QString::fromLatin1(c)).AsFloat(); }
};

TEST_F(CteDadosTest, TheValidationBoxListsEveryMissingFieldInItsOrder) {
    const QString cfop = QStringLiteral("Informe o CFOP!"),
                  env = QStringLiteral("Informe o Cidade de Emissão do CTe!"),
                  ini_ = QStringLiteral("Informe o Cidade de Início da Prestação!"),
                  fim = QStringLiteral("Informe o Cidade de Término da Prestação!"),
                  rem = QStringLiteral("Informe o Remetente!"),
                  dest = QStringLiteral("Informe o Destinatário!"),
                  ademe = QStringLiteral("Informe o Fator Ademe!"),
                  peso = QStringLiteral("Informe o Fator Peso!");
    struct Caso {
        QList<const char*> vazios;
        QStringList linhas;
    };
    // The second and third cases leave out fields from different places, to show that the order of
    // the lines stays fixed whichever of them are missing.
    const Caso casos[] = {{{"NUMCFOP", "C_MUN_ENV", "C_MUN_INI", "C_MUN_FIM", "CODCLI_REMETENTE",
                            "CODCLI_DEST", "FATOR_ADEME", "FATOR_FRETE_PESO"},
                           {cfop, env, ini_, fim, rem, dest, ademe, peso}},
                          {{"NUMCFOP", "FATOR_ADEME", "FATOR_FRETE_PESO"}, {cfop, ademe, peso}},
                          {{"C_MUN_FIM", "CODCLI_DEST"}, {fim, dest}},
                          {{}, {}}};
    CteDados& d = abrirCTe();
    for (const Caso& c : casos) {
        cabecalhoCTe(d);
        // The header starts complete, and the case then blanks just the fields it names.
        for (const char* v : c.vazios)
            campo(d.Cabecalho(), v, QVariant());
        EXPECT_EQ(d.ValidarCabecalho(), c.linhas);
        if (!c.linhas.isEmpty()) {
            // One box, each line ended by a carriage return, nothing saved.
            EXPECT_EQ(erroDe([&] { d.Salvar(); }), c.linhas.join(QLatin1Char('\r')) + QLatin1Char('\r'));
            // Moving on to the detail rows demands the same complete header as saving does.
            EXPECT_THROW(d.PrepararDetalhe(), ERegistroInvalido);
            EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CTE")")).toInt(), 0);
        }
        d.Cancelar();
    }
}

// The components of CT-e 7 add up to 150; the 999 belongs to CT-e 8 and must stay out. An empty
// rate under situation 00 becomes 12 %, so ICMS is 18 and the total 168. A typed 7 % is kept and
// gives 10.5 and 160.5. Exempt or empty situations reset even a typed 12 % to 0, leaving the total
// at 150.
TEST_F(CteDadosTest, TheIcmsOfTheHeaderFollowsItsSituation) {
    struct Caso {
        const char* cst;
        QVariant aliquota;
        double aliq, base, icms, total;
    };
    const Caso casos[] = {{"00 - TRIBUTAÇÃO NORMAL ICMS", QVariant(), 12, 150, 18, 168},
                          {"00 - TRIBUTAÇÃO NORMAL ICMS", 7, 7, 150, 10.5, 160.5},
                          {"40 - ICMS ISENÇÃO", 12, 0, 0, 0, 150},
                          {"", 12, 0, 0, 0, 150}};
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CTE" ("CODCTE") VALUES (7); )"
        R"(INSERT INTO "CTE_COMPONENTES" ("CODCTE", "DESCRICAO", "VALOR") VALUES (7, 'Frete', 100), )"
        R"((7, 'Pedagio', 50), (8, 'Outro CTe', 999))"));
    TDBQuery h(conexao.get());
    h.SQL.SetText(QStringLiteral(R"(select * from "CTE" where "CODCTE" = 7)"));
    h.UpdateTable = QStringLiteral(R"("CTE")");
    h.KeyFields = QStringLiteral("CODCTE");
    h.Open();
    TModeloDAOCTE dao(*conexao);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cst);
        h.Edit();
        campo(h, "CST_ICMS", QString::fromUtf8(c.cst));
        campo(h, "ALIQ_ICMS", c.aliquota);
        // The components are taken from the table by CT-e code, while the results go into the
        // header row being edited.
        dao.AtualizarImpostos(7, h);
        EXPECT_DOUBLE_EQ(h.FieldByName(QStringLiteral("ALIQ_ICMS")).AsFloat(), c.aliq);
        EXPECT_DOUBLE_EQ(h.FieldByName(QStringLiteral("BASE_ICMS")).AsFloat(), c.base);
        EXPECT_DOUBLE_EQ(h.FieldByName(QStringLiteral("VALOR_ICMS")).AsFloat(), c.icms);
        EXPECT_DOUBLE_EQ(h.FieldByName(QStringLiteral("V_TOTAL")).AsFloat(), c.total);
        EXPECT_DOUBLE_EQ(h.FieldByName(QStringLiteral("V_RECEBER")).AsFloat(), c.total);
        // Drops the results, so each case starts again from the stored row.
        h.Cancel();
    }
    // One header column from the fixed list, any text bound; other names refused.
    dao.Atualizar(QStringLiteral("\"CCT\""), QStringLiteral("1';--"), 7);
    // The accepted name above carries its SQL quotes. This one is refused, so the header number
    // cannot be changed by this route.
    EXPECT_THROW(dao.Atualizar(QStringLiteral("N_CTE"), 1, 7), EValorNaoPermitido);
    conexao->Commit();
    EXPECT_EQ(ler(QStringLiteral(R"(select "CCT" from "CTE" where "CODCTE" = 7)")).toString(),
              QStringLiteral("1';--"));
}

// Imports two good files with a broken one and one issued by the company itself between them, and
// follows the figures through saving and deleting. Weight is 10 + 15 = 25, volumes 1 + 2 = 3 and
// value 1000 + 500 = 1500.
TEST_F(CteDadosTest, TwoNfeFilesGiveTheTotalsQuantitiesAndComponents) {
    ini.WriteInteger(QStringLiteral("CRTCTE"), QStringLiteral("Tributacao_") + QLatin1String(kCNPJ), 2);
    const QString a = nfe(41, "10.000", 1, "1000.00"), b = nfe(42, "15.000", 2, "500.00");
    // The XML breaks off inside a tag, so it cannot be parsed.
    const QString quebrado = arquivo(QStringLiteral("35170358716523000119550010000000431000000300-nfe.xml"),
                                     QByteArray("<nfeProc><NFe><infNFe"));
    // This file's issuer has the company's own CNPJ, which the import refuses.
    const QString propria = arquivo(QStringLiteral("43180906929383000163550010000000261000010301-nfe.xml"),
                                    fixture("nfe/nfe_layout4_com_prot.xml"));
    CteDados& d = abrirCTe();
    d.Incluir();
    campo(d.Cabecalho(), "NUMCFOP", QStringLiteral("5.353"));
    // Both factors are set before the import because the components are computed from them: 0.5 ×
    // 25 kg = 12.50 for the weight and 0.01 × 1500 = 15.00 for Ademe.
    campo(d.Cabecalho(), "FATOR_FRETE_PESO", 0.5);
    campo(d.Cabecalho(), "FATOR_ADEME", 0.01);
    QStringList passos;
    const ResultadoImportacao r = d.ImportarXML({a, quebrado, propria, b}, [&](int n, int total) {
        passos << QStringLiteral("%1/%2").arg(n).arg(total);
    });
    // Progress is reported once per file, refused files included.
    EXPECT_EQ(passos, QStringList({"1/4", "2/4", "3/4", "4/4"}));
    // A refused file adds a warning and the import goes on: the last file still counts.
    EXPECT_EQ(r.Importados, 2);
    ASSERT_EQ(r.Avisos.size(), 2) << r.Avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.Avisos[0].startsWith(
        QStringLiteral("35170358716523000119550010000000431000000300-nfe.xml: não foi")));
    EXPECT_TRUE(r.Avisos[1].endsWith(QStringLiteral(
        "Não é permitido a importação do XML\rquando CNPJ do Emitente igual ao CNPJ da Empresa!")));
    // The recomputation ran over what came in.
    EXPECT_DOUBLE_EQ(cab("Q_CARGA"), 25);
    EXPECT_EQ(d.Cabecalho().FieldByName(QStringLiteral("QTDE_VOLUME_CARGA")).AsInteger(), 3);
    EXPECT_DOUBLE_EQ(cab("V_CARGA"), 1500);
    // The regime-normal default: CST 00 at 12 % over the components.
    EXPECT_EQ(d.Cabecalho().FieldByName(QStringLiteral("CST_ICMS")).AsString(), SituacoesICMS().at(0));
    // The components add up to 12.50 + 15.00 = 27.50, 12 % of which is 3.30, for a total of 30.80.
    EXPECT_DOUBLE_EQ(cab("VALOR_ICMS"), 3.3);
    EXPECT_DOUBLE_EQ(cab("V_TOTAL"), 30.8);
    // The issuer was registered once as sender and taker; the recipient stored with punctuation was found.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CADCLI" where "CPF" like '%58%716%523%')")).toInt(),
              1);
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CADCLI" where "CPF" like '%02%536%490%')")).toInt(),
              1);
    // The recipient is linked to the customer already registered under code 2; no second record is
    // made.
    EXPECT_EQ(d.Cabecalho().FieldByName(QStringLiteral("CODCLI_DEST")).AsInteger(), 2);
    EXPECT_EQ(d.Cabecalho().FieldByName(QStringLiteral("CODCLI_TOMADOR")).AsInteger(),
              d.Cabecalho().FieldByName(QStringLiteral("CODCLI_REMETENTE")).AsInteger());
    EXPECT_EQ(d.Cabecalho().FieldByName(QStringLiteral("C_MUN_ENV")).AsInteger(), 3550308);
    d.Salvar();
    EXPECT_EQ(quantidades(), QStringLiteral("PESO=25 KG,VOLUMES=3 UNIDADE"));
    EXPECT_EQ(componentes(), QStringLiteral("Ademe=15.00,Frete Peso=12.50"));
    EXPECT_EQ(ler(QStringLiteral(
                      R"(select string_agg("N_NFE"::text || ':' || "QTDE_VOLUMES", ',' order by "N_NFE") )"
                      R"(from "CTE_NFE")"))
                  .toString(),
              QStringLiteral("41:1,42:2"));
    EXPECT_EQ(ler(QStringLiteral(R"(select "N_CTE" from "CTE")")).toInt(), 1);

    // Deleting the documents leaves the factor components and quantities at 0 and the typed component with
    // its ICMS.
    d.Alterar();
    d.Componentes().Append();
    campo(d.Componentes(), "DESCRICAO", QStringLiteral("Pedagio"));
    campo(d.Componentes(), "VALOR", 100);
    // Posting through the object, rather than on the dataset alone, is how the tests add a typed
    // component.
    d.PostarComponente();
    d.Documentos().First();
    d.ExcluirDocumento();
    // The cursor is put back on the first row so that the second deletion hits the remaining
    // document.
    d.Documentos().First();
    d.ExcluirDocumento();
    EXPECT_TRUE(d.Documentos().IsEmpty());
    EXPECT_DOUBLE_EQ(cab("Q_CARGA"), 0);
    EXPECT_DOUBLE_EQ(cab("V_CARGA"), 0);
    EXPECT_EQ(d.Cabecalho().FieldByName(QStringLiteral("QTDE_VOLUME_CARGA")).AsInteger(), 0);
    // Both factor components are now 0, so just the typed 100 counts: 100 + 12 % = 112.
    EXPECT_DOUBLE_EQ(cab("V_TOTAL"), 112);
    d.Salvar();
    EXPECT_EQ(quantidades(), QStringLiteral("PESO=0 KG,VOLUMES=0 UNIDADE"));
    // The factor rows stay in the table with 0.00; they are not deleted along with the documents.
    EXPECT_EQ(componentes(), QStringLiteral("Ademe=0.00,Frete Peso=0.00,Pedagio=100.00"));
}

// Sales handed over by the desk count as imported documents do: the totals, the cargo quantities and the
// factor components follow them (without the quantities the authority's schema refuses the CT-e); a sale
// without its NF-e is refused naming it.
TEST_F(CteDadosTest, SalesFromTheDeskGiveTheTotalsQuantitiesAndComponents) {
    // The gross weight counts; the net one only when the sale has no gross weight.
    s_db->exec(QStringLiteral(
                   R"(INSERT INTO "VENDAS" ("CODVENDA", "NF", "CHAVE", "TOTAL", "PESOB", "PESOL") VALUES )"
                   R"((501, 77, '%1', 300.00, 12.5, 11), (502, 78, '%2', 200.00, NULL, 7.5), )"
                   R"((503, NULL, NULL, 50, 1, 1))")
                   .arg(chave(55, 77), chave(55, 78)));
    CteDados& d = abrirCTe();
    cabecalhoCTe(d);
    // Sale 501 counts with its gross 12.5 although a net weight is given, and sale 502 has no
    // gross weight, so its net 7.5 is used: 20 in all. The value is 300 + 200 = 500.
    EXPECT_EQ(d.AdicionarVendas({501, 502}), 2);
    EXPECT_DOUBLE_EQ(cab("Q_CARGA"), 20);
    EXPECT_DOUBLE_EQ(cab("V_CARGA"), 500);
    // Weight gives 10.00 and Ademe 5.00; no ICMS is added in this case.
    EXPECT_DOUBLE_EQ(cab("V_TOTAL"), 15);
    // The refusal leaves the two sales added before it in place, as the rows saved below show.
    EXPECT_THROW(d.AdicionarVendas({503}), ERegistroInvalido);
    d.Salvar();
    EXPECT_EQ(quantidades(), QStringLiteral("PESO=20 KG,VOLUMES=0 UNIDADE"));
    EXPECT_EQ(componentes(), QStringLiteral("Ademe=5.00,Frete Peso=10.00"));
    EXPECT_EQ(
        ler(QStringLiteral(R"(select string_agg("CODVENDA"::text, ',' order by "CODVENDA") from "CTE_NFE")"))
            .toString(),
        QStringLiteral("501,502"));
}

TEST_F(CteDadosTest, ACteFileFindsItsPartiesByDigitsAndTruncatesItsVolumes) {
    QByteArray x = fixture("nfe/cte.xml");
    // Takes out the fixture's unit quantity first, so the replacement below leaves just the two
    // quantities written here.
    x.replace("<infQ> <cUnid>03</cUnid> <tpMed>UN</tpMed> <qCarga>1.0000</qCarga> </infQ>", "");
    // The 7 is the length of the closing tag, so f points just past it and the whole element is
    // replaced.
    const qsizetype i = x.indexOf("<infQ>"), f = x.indexOf("</infQ>") + 7;
    // Stops the test if the fixture no longer holds the element, before the replace would run with
    // a position of -1.
    ASSERT_GT(i, 0);
    x.replace(i, f - i,
              "<infQ><cUnid>01</cUnid><tpMed>PESO</tpMed><qCarga>120.5000</qCarga></infQ>"
              "<infQ><cUnid>03</cUnid><tpMed>VOLUMES</tpMed><qCarga>2.7000</qCarga></infQ>");
    // The sender and recipient of the file are the same company, registered here with punctuation.
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC", "CPF", "CODCIDADE") VALUES )"
                              R"((5, 'COOP NORTE MT', '37.442.605/0001-42', 5103205))"));
    const QString c = arquivo(QStringLiteral("51121006145774000197570010000000131004100705-cte.xml"), x);
    CteDados& d = abrirCTe();
    d.Incluir();
    campo(d.Cabecalho(), "FATOR_FRETE_PESO", 1);
    campo(d.Cabecalho(), "FATOR_ADEME", 1);
    const ResultadoImportacao r = d.ImportarXML({c});
    EXPECT_EQ(r.Importados, 1);
    // No protocol in the file: said, and still imported.
    EXPECT_EQ(r.Avisos,
              QStringList{QStringLiteral("51121006145774000197570010000000131004100705-cte.xml: CTe deve "
                                         "estar Autorizada!")});
    const TDBQuery& h = d.Cabecalho();
    EXPECT_EQ(h.FieldByName(QStringLiteral("NUMCFOP")).AsString(), QStringLiteral("5.357"));
    EXPECT_EQ(h.FieldByName(QStringLiteral("CODCLI_EXPEDIDOR")).AsInteger(), 3);
    // Sender and recipient both resolve to customer 5, whose CPF column holds punctuation, so the
    // comparison has to go by digits.
    EXPECT_EQ(h.FieldByName(QStringLiteral("CODCLI_DEST")).AsInteger(), 5);
    EXPECT_EQ(h.FieldByName(QStringLiteral("CODCLI_REMETENTE")).AsInteger(), 5);
    // The header has no receiver after this import: the column stays null rather than 0.
    EXPECT_TRUE(h.FieldByName(QStringLiteral("CODCLI_RECEBEDOR")).IsNull());
    EXPECT_EQ(h.FieldByName(QStringLiteral("C_MUN_FIM")).AsInteger(), 5103205);
    EXPECT_EQ(h.FieldByName(QStringLiteral("PRODUTO_PREDOMINANTE")).AsString(),
              QStringLiteral("VALORES E DOCUMENTOS"));
    // The simple-national default of a company without the regime key.
    EXPECT_EQ(h.FieldByName(QStringLiteral("CST_ICMS")).AsString(), QStringLiteral("01 - SIMPLES NACIONAL"));
    // 2.7 volumes become 2; rounding would give 3. The weight keeps its decimals.
    EXPECT_EQ(h.FieldByName(QStringLiteral("QTDE_VOLUME_CARGA")).AsInteger(), 2);
    EXPECT_DOUBLE_EQ(h.FieldByName(QStringLiteral("Q_CARGA")).AsFloat(), 120.5);
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CADCLI")")).toInt(), 5);
}

// CalcularParcelas asks through a callback before it deletes instalments and returns whether it
// went ahead. The four rounds cover none yet, refused, accepted, and no payment form chosen.
TEST_F(CteDadosTest, InstalmentsAreReplacedOnlyWhenTheOperatorSaysYes) {
    CteDados& d = abrirCTe();
    cabecalhoCTe(d);
    campo(d.Cabecalho(), "V_RECEBER", 300);
    campo(d.Cabecalho(), "CODFORMAPAGTO", 1);
    QStringList perguntas;
    // Builds a callback that notes every question and always gives the same answer.
    auto responder = [&perguntas](bool sim) {
        return [&perguntas, sim](const QString& p) {
            perguntas << p;
            return sim;
        };
    };
    EXPECT_TRUE(d.CalcularParcelas(responder(true)));
    // There was nothing to replace, so no question was asked.
    EXPECT_TRUE(perguntas.isEmpty());
    d.Salvar();
    // Each instalment reads as number:value:customer:card flag. The query is built after the first
    // save because it needs the CT-e's code.
    const QString parcelas =
        QStringLiteral(
            R"(select string_agg("PARCELA" || ':' || "VALOR"::float8 || ':' || "CODCLI" || ':' || "CARTAO", ',' )"
            R"(order by "PARCELA") from "VCTOVENDA" where "CODSERV" = %1)")
            .arg(d.CodCTe());
    EXPECT_EQ(ler(parcelas).toString(), QStringLiteral("1:100:1:N,2:100:1:N,3:100:1:N"));

    d.Alterar();
    campo(d.Cabecalho(), "V_RECEBER", 90);
    // After a no, the three instalments of 100 remain, even though the amount to receive is now 90
    // and the header is saved.
    EXPECT_FALSE(d.CalcularParcelas(responder(false)));
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Todas as parcelas serão excluídas. Deseja continuar?")});
    d.Salvar();
    EXPECT_EQ(ler(parcelas).toString(), QStringLiteral("1:100:1:N,2:100:1:N,3:100:1:N"));

    d.Alterar();
    campo(d.Cabecalho(), "V_RECEBER", 90);
    // With a yes, they are replaced by 90 / 3 = 30 each.
    EXPECT_TRUE(d.CalcularParcelas(responder(true)));
    d.Salvar();
    EXPECT_EQ(ler(parcelas).toString(), QStringLiteral("1:30:1:N,2:30:1:N,3:30:1:N"));

    d.Alterar();
    campo(d.Cabecalho(), "CODFORMAPAGTO", QVariant());
    // Without a payment form there is nothing to compute, so a yes just removes the instalments,
    // and a different question warns of that.
    EXPECT_TRUE(d.CalcularParcelas(responder(true)));
    EXPECT_EQ(perguntas.last(),
              QStringLiteral("Nenhuma forma de pagto foi selecionada. Todas as parcelas serão "
                             "excluídas. Confirma?"));
    d.Salvar();
    // string_agg over no rows gives null, so null means that no instalment is left.
    EXPECT_TRUE(ler(parcelas).isNull());
}

TEST_F(CteDadosTest, LeavingWithYesUndoesEveryChangeSinceTheLastCommit) {
    CteDados& d = abrirCTe();
    cabecalhoCTe(d);
    // This save is the point Cancelar has to return to; everything after it is to be undone.
    d.Salvar();
    const int cod = d.CodCTe();
    d.Alterar();
    documentoCTe(d, 10, chave(55, 10), 100, 10, 1);
    d.Componentes().Append();
    campo(d.Componentes(), "DESCRICAO", QStringLiteral("Pedagio"));
    campo(d.Componentes(), "VALOR", 40);
    d.PostarComponente();
    campo(d.Cabecalho(), "OBS", QStringLiteral("alterado"));
    // The edit touched a document, a component and the header, and a single Cancelar takes back
    // all three.
    d.Cancelar();
    // The object goes back to the saved CT-e and does not end on an empty record.
    EXPECT_EQ(d.CodCTe(), cod);
    EXPECT_FALSE(d.Editando());
    EXPECT_TRUE(d.Documentos().IsEmpty());
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CTE_NFE")")).toInt(), 0);
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CTE_COMPONENTES")")).toInt(), 0);
    EXPECT_TRUE(d.Cabecalho().FieldByName(QStringLiteral("OBS")).IsNull());
}

// Builds a CT-e with rows in every detail table, then tries to delete it under several conditions.
// Each refusal must leave every count as it was, which shows that a deletion goes through whole or
// not at all.
TEST_F(CteDadosTest, AnAuthorisedCteStaysAndAFailedDeletionRemovesNothing) {
    CteDados& d = abrirCTe();
    cabecalhoCTe(d);
    d.Salvar();
    const int cod = d.CodCTe();
    d.Alterar();
    documentoCTe(d, 10, chave(55, 10), 100, 10, 1);
    d.VeiculosCTe().Append();
    d.DefinirVeiculo(QStringLiteral("ABC-1D23"));
    d.VeiculosCTe().Post();
    d.DemaisDoc().Append();
    campo(d.DemaisDoc(), "TIPO_DOC", TiposDemaisDoc().at(0));
    campo(d.DemaisDoc(), "NUMERO_DOC", QStringLiteral("77"));
    d.DemaisDoc().Post();
    campo(d.Cabecalho(), "CODFORMAPAGTO", 1);
    campo(d.Cabecalho(), "V_RECEBER", 30);
    d.CalcularParcelas([](const QString&) { return true; });
    d.RecalcularTotais();
    d.Salvar();
    // Counts the rows of seven tables in one string, in the order CT-e, documents, vehicles,
    // components, quantities, other documents, instalments. Only the first count is filtered by
    // code, so the details must belong to this one CT-e.
    const QString linhas =
        QStringLiteral(
            R"(select (select count(*) from "CTE" where "CODCTE" = %1) || '/' || (select count(*) from "CTE_NFE") || '/' || )"
            R"((select count(*) from "CTE_VEICULOS") || '/' || (select count(*) from "CTE_COMPONENTES") || '/' || )"
            R"((select count(*) from "CTE_INFQ") || '/' || (select count(*) from "CTE_DEMAISDOC") || '/' || )"
            R"((select count(*) from "VCTOVENDA"))")
            .arg(cod);
    // Two components and two quantities come from the factors and the totals; the payment form
    // gives three instalments.
    const QString todas = QStringLiteral("1/1/1/2/2/1/3");
    ASSERT_EQ(ler(linhas).toString(), todas);

    // Some statuses carry text and one is the bare code, so recognition cannot depend on the
    // description. Deletion is refused for all of them, including a batch still in process and a
    // denied use.
    for (const char* status :
         {"100 - Autorizado o uso do CT-e", "101", "105 - Lote em processamento", "135 - Evento registrado",
          "150 - Autorizado fora de prazo", "110 - Uso Denegado"}) {
        s_db->exec(QStringLiteral(R"(UPDATE "CTE" SET "STATUS_CTE_RET" = '%1')").arg(QLatin1String(status)));
        // The status was changed in the table from outside the object, so the record has to be
        // loaded again before Excluir can see it.
        d.LocalizarPorCodigo(cod);
        EXPECT_THROW(d.Excluir(), ERegistroInvalido) << status;
        EXPECT_EQ(ler(linhas).toString(), todas) << status;
    }
    // An instalment whose slip went to the bank cannot go: the documents deleted before it come back.
    s_db->exec(QStringLiteral(R"(UPDATE "CTE" SET "STATUS_CTE_RET" = '215'; UPDATE "VCTOVENDA" SET )"
                              R"("BOLETO_BANCO" = true, "GEROU_REMESSA" = true WHERE "PARCELA" = 3)"));
    // Status 215 does not block the deletion by itself, so the attempt gets as far as the
    // instalments.
    d.LocalizarPorCodigo(cod);
    EXPECT_TRUE(erroDe([&] { d.Excluir(); }).contains(QStringLiteral("já enviado ao banco")));
    EXPECT_EQ(ler(linhas).toString(), todas);
    // After the failed deletion the object still stands on the same CT-e.
    EXPECT_EQ(d.CodCTe(), cod);

    // Clearing the instalment's marks does not make the slip unsent: the remittance history keeps it.
    s_db->exec(QStringLiteral(R"(UPDATE "VCTOVENDA" SET "BOLETO_BANCO" = false, "GEROU_REMESSA" = false)"));
    d.LocalizarPorCodigo(cod);
    EXPECT_TRUE(erroDe([&] { d.Excluir(); }).contains(QStringLiteral("já enviado ao banco")));
    EXPECT_EQ(ler(linhas).toString(), todas);

    // Only the database's owner can take the history back (no role of the program may); then it goes.
    s_db->exec(QStringLiteral(R"(DELETE FROM "VCTOVENDA_BOLETO_ENVIADO")"));
    d.LocalizarPorCodigo(cod);
    d.Excluir();
    // Once nothing holds it back, the deletion clears the detail rows and instalments together
    // with the CT-e.
    EXPECT_EQ(ler(linhas).toString(), QStringLiteral("0/0/0/0/0/0/0"));
}

// Two threads play the workstations and save twenty CT-e each at the same time. The numbers must
// all differ and carry on from the highest one used, 500.
TEST_F(CteDadosTest, TwoWorkstationsSavingAtOnceNeverShareANumber) {
    // A number typed before the first save is kept (the test's login may skip numbers), and the numbers drawn
    // afterwards follow it even once it is deleted.
    {
        CteDados& d = abrirCTe();
        cabecalhoCTe(d);
        campo(d.Cabecalho(), "N_CTE", 500);
        d.Salvar();
        EXPECT_EQ(d.Cabecalho().FieldByName(QStringLiteral("N_CTE")).AsInteger(), 500);
        s_db->exec(QStringLiteral(R"(DELETE FROM "CTE")"));
    }
    // Each thread makes its own connection, datasets and settings, because a Qt SQL connection may
    // be used only in the thread that created it. An exception must not leave the thread function,
    // so its text is handed back for the main thread to check.
    const auto gravar = [this](QList<int>* numeros, QString* erro) {
        try {
            auto c = conectar(*s_db);
            TDBQuery emp(c.get());
            emp.SQL.SetText(QStringLiteral(R"(select * from "CADEMP")"));
            emp.Open();
            TMemIniFile i;
            CteDados d(*c, emp, i, QString::fromLatin1(kCNPJ), QStringLiteral("posto"));
            for (int n = 0; n < 20; ++n) {
                cabecalhoCTe(d);
                d.Salvar();
                *numeros << int(d.Cabecalho().FieldByName(QStringLiteral("N_CTE")).AsInteger());
            }
        } catch (const std::exception& e) {
            *erro = QString::fromUtf8(e.what());
        }
    };
    // The threads write to these through pointers. The main thread reads them only after both
    // waits have succeeded, so they need no lock.
    QList<int> a, b;
    QString erroA, erroB;
    std::unique_ptr<QThread> t1(QThread::create(gravar, &a, &erroA)), t2(QThread::create(gravar, &b, &erroB));
    t1->start();
    t2->start();
    ASSERT_TRUE(t1->wait(60000));
    ASSERT_TRUE(t2->wait(60000));
    ASSERT_TRUE(erroA.isEmpty()) << erroA.toStdString();
    ASSERT_TRUE(erroB.isEmpty()) << erroB.toStdString();
    std::set<int> todos(a.begin(), a.end());
    todos.insert(b.begin(), b.end());
    // The set drops duplicates, so 40 entries mean that no number was drawn twice. With 501 as the
    // lowest and 540 as the highest, there is no gap either.
    EXPECT_EQ(todos.size(), 40u);
    EXPECT_EQ(*todos.begin(), 501);
    EXPECT_EQ(*todos.rbegin(), 540);
}

// CT-e 1 has two documents, CT-e 2 has one and CT-e 3 has none, so a join with the documents could
// repeat the first and lose the last.
TEST_F(CteDadosTest, TheSearchListsEachCteOnceAlsoWithoutDocuments) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CTE" ("CODCTE", "N_CTE", "DATA") VALUES (1, 1, '2025-03-01 10:00'), (2, 2, '2025-03-05 09:00'), )"
        R"((3, 3, '2025-03-09 18:00'); INSERT INTO "CTE_NFE" ("CODCTE", "N_NFE") VALUES (1, 77), (1, 78), (2, 77))"));
    CteDados& d = abrirCTe();
    // Walks the list from its first row and joins the codes, so both the order and any repeated
    // row show.
    const auto codigos = [&d] {
        QStringList r;
        TDBQuery& l = d.Lista();
        for (l.First(); !l.Eof(); l.Next())
            r << l.FieldByName(QStringLiteral("CODCTE")).AsString();
        return r.join(QLatin1Char(','));
    };
    // The latest comes first, and the list is already filled when the object opens.
    EXPECT_EQ(codigos(), QStringLiteral("3,2,1"));
    // 77 is the number of a document in CT-e 1 and 2. Empty dates set no limit on the period.
    d.PesquisarLista({}, {}, 77);
    EXPECT_EQ(codigos(), QStringLiteral("2,1"));
    // The same argument also matches the CT-e's own number, which finds number 3 without any
    // document.
    d.PesquisarLista({}, {}, 3);
    EXPECT_EQ(codigos(), QStringLiteral("3"));
    // The last day counts in full: CT-e 3 is dated 18:00 on 9 March and is still listed. A number
    // of 0 means no filter by number.
    d.PesquisarLista(QDate(2025, 3, 5), QDate(2025, 3, 9), 0);
    EXPECT_EQ(codigos(), QStringLiteral("3,2"));
}

} // namespace
