// The groups of the CT-e XML, each group's cases in one table: what the writer puts in or leaves out for each
// kind and layout, the alerts it raises, and what the reader takes back of it.

#include "cte_xml_teste.h"
#include "fiscal/dfe/dfe_utils_doc.h"

#include <functional>
#include <vector>

using namespace cte_teste;

namespace {

// One row of a case table. modelo, versao and tipo choose the document that preencher builds,
// preparar changes it, opcoes adjusts the writer, and the three lists say what the result must
// hold. The rows are filled by position, so the order of these fields is part of each row: a field
// added in the middle would shift the values behind it.
struct CasoGrupo {
    const char* nome;
    int modelo;
    double versao;
    TCTeTipoCTe tipo;
    // Runs on the filled document, so it needs to state just what differs from it. May be empty,
    // which the rows write as {}.
    std::function<void(TCTe&)> preparar;
    std::vector<QString> presentes; // pieces of the written text
    std::vector<QString> ausentes;
    // Alerts the row expects. An alert that no piece names does not fail the row, so an empty list
    // does not prove that the writer raised none.
    std::vector<QString> alertas; // pieces of one alert line each
    // Last and with a default, so that rows which need no special writer option can leave it out.
    std::function<void(TCTeXmlWriter&)> opcoes = {};
};

// Runs each row on a TCTe of its own, so nothing a row sets reaches the next one. The checks are
// EXPECT, not ASSERT: a wrong row is reported and the rows after it still run.
void conferirGrupos(const std::vector<CasoGrupo>& casos) {
    for (const CasoGrupo& c : casos) {
        // Lives until the end of this turn of the loop and puts the row's name on each failure
        // below; without it a failure would show just a line shared by all rows.
        SCOPED_TRACE(c.nome);
        TCTe cte;
        // Must come before preparar, whose changes are made on top of the filled document.
        preencher(cte, c.modelo, c.versao, c.tipo);
        if (c.preparar)
            c.preparar(cte);
        // Text and alerts are taken from the same writing, so a row can ask for an element and for
        // the alert about it together.
        const Escrito e = escrever(cte, c.opcoes);
        for (const QString& p : c.presentes)
            EXPECT_TRUE(tem(e.xml, p)) << "missing " << p.toStdString() << "\n" << e.xml.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(tem(e.xml, a)) << "present " << a.toStdString();
        // A copy from which matched lines are removed, so that one alert line cannot answer for
        // two expected pieces. With the pieces "A" and "A" and a single line holding A, the first
        // piece takes it and the second fails.
        QStringList restantes = e.alertas;
        for (const QString& a : c.alertas) {
            // filter matches substrings and keeps the order of the list. The first match is the
            // one used up, so where a broad piece and a narrow one could match the same line, list
            // the narrow one first.
            const QStringList achados = restantes.filter(a);
            EXPECT_FALSE(achados.isEmpty()) << "no alert with " << a.toStdString() << "\n"
                                            << e.alertas.join('\n').toStdString();
            // EXPECT_FALSE does not leave the function, so the empty case gets here too, and
            // front() on an empty list is undefined.
            if (!achados.isEmpty())
                restantes.removeOne(achados.front());
        }
    }
}

// The two texts differ in their first word, CT-E here and CTE below. Neither contains the other,
// which lets the row for layout 4.00 ask for one and forbid the other.
const QString homologacao3 = QStringLiteral("CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
const QString homologacao4 = QStringLiteral("CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

} // namespace

// Covers the ide and compl groups. Many expected pieces span neighbouring tags, so they check the
// order of the elements and that nothing stands between them, not just that each one exists.
TEST(CTeGrupos, IdentificationAndComplement) {
    using T = TCTeTipoCTe;
    // Makes a preparar that adds n observations whose field name is tamanhoCampo letters long. n =
    // 11 goes one past the limit of 10 and gives the texts T0 to T10; a length of 21 is one too
    // many, and 0 gives an empty name. Both numbers are captured by value because the returned
    // function runs after this call has ended.
    const auto obs = [](int n, int tamanhoCampo) {
        return [n, tamanhoCampo](TCTe& c) {
            for (int i = 0; i < n; ++i) {
                TObsContCollectionItem* o = c.Compl->ObsCont->New();
                o->xCampo = QString(tamanhoCampo, QLatin1Char('C'));
                o->xTexto = QStringLiteral("T%1").arg(i);
            }
        };
    };
    conferirGrupos({
        {"toma4 named: no toma3",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) {
             // The name and the code are both set: the row wants code 4 inside toma4 and no toma3
             // beside it.
             c.ide->toma4->xNome = QStringLiteral("TERCEIRO LTDA");
             c.ide->toma4->toma = TCTeTomador::tmOutros;
         },
         {"<toma4><toma>4</toma>", "<xNome>TERCEIRO LTDA</xNome>"},
         {"<toma3>"},
         {}},
        {"toma3 of layout 2.00 is toma03",
         57,
         2,
         T::tcComplemento,
         {},
         {"<toma03><toma>0</toma></toma03>"},
         {"<toma3>"},
         {}},
        {"GTV-e: toma, tomaTerceiro, no procEmi nor route",
         64,
         4,
         T::tcGTVe,
         [](TCTe& c) {
             // Both route times borrow the issue time, so the expected text can be stated without
             // another date.
             c.ide->dhSaidaOrig = c.ide->dhEmi;
             c.ide->dhChegadaDest = c.ide->dhEmi;
         },
         {"<toma><toma>0</toma></toma>", "<dhSaidaOrig>2026-04-10T10:15:00-03:00</dhSaidaOrig>"},
         {"<procEmi>", "<cMunIni>", "<UFFim>", "<toma3>", "<retira>"},
         {}},
        {"GTV-e taker outside the parties",
         64,
         4,
         T::tcGTVe,
         [](TCTe& c) { c.ide->toma4->xNome = QStringLiteral("TERCEIRO"); },
         {"<tomaTerceiro>"},
         {"<toma4>", "<toma><toma>"},
         {}},
        {"CT-e OS without a route: no element, no alert",
         67,
         4,
         T::tcNormal,
         [](TCTe& c) {
             // All three parts of the starting point are emptied. The expected piece has cMunFim
             // directly after indIEToma, so even an empty element between them would fail. The
             // next row shows the other treatment: model 57 with city 0 writes seven zeros and
             // raises an alert.
             c.ide->cMunIni = 0;
             c.ide->xMunIni.clear();
             c.ide->UFIni.clear();
         },
         {"<indIEToma>1</indIEToma><cMunFim>"},
         {"<cMunIni>", "<UFIni>"},
         {}},
        {"CT-e with cMunIni 0",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { c.ide->cMunIni = 0; },
         {"<cMunIni>0000000</cMunIni>"},
         {},
         {"ID:#028/cMunIni(Código do Município onde o CT-e está sendo emitido) - Conteúdo inválido"}},
        {"SVC-RS: no contingency elements",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { c.ide->tpEmis = TRUVeTipoEmissao::teSVCRS; },
         {},
         {"<dhCont>", "<xJust>"},
         {}},
        {"FS-DA: both required",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) {
             // Unlike the SVC-RS row above, this emission type needs both the date and the reason.
             // The reason is left unset here, so the element is written empty and the alert names
             // it.
             c.ide->tpEmis = TRUVeTipoEmissao::teFSDA;
             // No offset is given here; the -03:00 of the expected text is put there on writing.
             c.ide->dhCont = QDateTime(QDate(2026, 4, 10), QTime(9, 0));
         },
         {"<dhCont>2026-04-10T09:00:00-03:00</dhCont><xJust></xJust>"},
         {},
         {"ID:#058/xJust(Justificativa da entrada em contingência) - Nenhum valor informado"}},
        {"not global: no element", 57, 4, T::tcComplemento, {}, {}, {"<indGlobalizado>"}, {}},
        {"global",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { c.ide->indGlobalizado = TIndicador::tiSim; },
         {"<verProc>Talvex 1.0</verProc><indGlobalizado>1</indGlobalizado>"},
         {},
         {}},
        {"delivery with a date and an interval",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) {
             // The delivery has a selector for the date and one for the hour (TipoData, TipoHora),
             // and each chosen part holds its own code besides. The row sets selector and code to
             // the same value; the next row sets just the date selector and expects no Entrega at
             // all.
             TEntrega& e = *c.Compl->Entrega;
             e.TipoData = TCTeTipoDataPeriodo::tdAteData;
             e.comData->tpPer = TCTeTipoDataPeriodo::tdAteData;
             // The time part does not reach the text: dProg is written as the bare date
             // 2026-04-12.
             e.comData->dProg = QDateTime(QDate(2026, 4, 12), QTime(0, 0));
             e.TipoHora = TCTeTipoHorarioIntervalo::thNoIntervalo;
             e.noInter->tpHor = TCTeTipoHorarioIntervalo::thNoIntervalo;
             // The reverse of dProg: the day is of no account and only the time is written, with
             // seconds, so 8:05 becomes 08:05:00.
             e.noInter->hIni = QDateTime(QDate(1899, 12, 30), QTime(8, 5, 0));
             e.noInter->hFim = QDateTime(QDate(1899, 12, 30), QTime(17, 0, 0));
         },
         {"<Entrega><comData><tpPer>2</tpPer><dProg>2026-04-12</dProg></comData><noInter><tpHor>4</tpHor>"
          "<hIni>08:05:00</hIni><hFim>17:00:00</hFim></noInter></Entrega>"},
         {},
         {}},
        {"a schedule half informed is no schedule",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { c.Compl->Entrega->TipoData = TCTeTipoDataPeriodo::tdSemData; },
         {},
         {"<Entrega>"},
         {}},
        {"eleven ObsCont",
         57,
         4,
         T::tcComplemento,
         obs(11, 5),
         {"<ObsCont xCampo=\"CCCCC\"><xTexto>T10</xTexto>"},
         {},
         {"ID:F01/ObsCont(Observações de interesse do Contribuite) - Número de ocorrências maior que o "
          "máximo "
          "permitido - Máximo 10"}},
        {"ObsCont field of 21 characters",
         57,
         4,
         T::tcComplemento,
         obs(1, 21),
         {QStringLiteral("<ObsCont xCampo=\"%1\">").arg(QString(21, QLatin1Char('C')))},
         {},
         {"ID:ZO5/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido"}},
        {"ObsCont without a field name",
         57,
         4,
         T::tcComplemento,
         obs(1, 0),
         {"<ObsCont xCampo=\"\">"},
         {},
         {"ID:ZO5/xCampo(Identificação do Campo) - Nenhum valor informado"}},
        {"CT-e OS route states",
         67,
         4,
         T::tcNormal,
         [](TCTe& c) {
             // Eleven states against a limit of 10. Passing the limit raises an alert but does not
             // keep the group out of the text.
             for (int i = 0; i < 11; ++i)
                 c.ide->infPercurso->New()->UFPer = QStringLiteral("MG");
         },
         {"<infPercurso><UFPer>MG</UFPer></infPercurso>"},
         {},
         {"ID:#023/infPercurso() - Número de ocorrências maior que o máximo permitido - Máximo 10"}},
        {"government purchase",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) {
             // tcgEstados is written as code 2, and the reduction with four decimals, 12.5 as
             // 12.5000. The closing ide tag in the expected piece pins this group as the last one
             // of the identification.
             c.ide->gCompraGov->tpEnteGov = TtpEnteGov::tcgEstados;
             c.ide->gCompraGov->pRedutor = 12.5;
         },
         {"<gCompraGov><tpEnteGov>2</tpEnteGov><pRedutor>12.5000</pRedutor></gCompraGov></ide>"},
         {},
         {}},
        {"compl of nothing",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { c.Compl->xObs.clear(); },
         {},
         {"<compl>"},
         {}},
        {"simplified CT-e: states only, no xEmi",
         57,
         4,
         T::tcCTeSimp,
         [](TCTe& c) { c.Compl->xEmi = QStringLiteral("JOSE"); },
         {"<UFEnv>SP</UFEnv><modal>01</modal><tpServ>0</tpServ><UFIni>SP</UFIni><UFFim>RJ</UFFim><retira>1</"
          "retira>",
          "<compl><xObs>"},
         {"<cMunIni>", "<xEmi>"},
         {}},
    });
}

// Writes a document, reads the text into an empty one and compares the fields, which shows that
// reader and writer agree on them. The table above checks the text alone.
TEST(CTeGrupos, IdentificationAndComplementReadBack) {
    TCTe c;
    preencher(c);
    TEntrega& e = *c.Compl->Entrega;
    // Not the first kind of date on purpose: a selector that came back unchanged and one that is
    // set anew on reading give different values here.
    e.TipoData = TCTeTipoDataPeriodo::tdApartirData;
    e.comData->tpPer = TCTeTipoDataPeriodo::tdApartirData;
    e.comData->dProg = QDateTime(QDate(2026, 4, 12), QTime(0, 0));
    e.TipoHora = TCTeTipoHorarioIntervalo::thNoIntervalo;
    e.noInter->tpHor = TCTeTipoHorarioIntervalo::thNoIntervalo;
    e.noInter->hIni = QDateTime(QDate(1899, 12, 30), QTime(8, 0));
    e.noInter->hFim = QDateTime(QDate(1899, 12, 30), QTime(17, 30));
    // A fresh document, so the values checked below come from the text or from the defaults, not
    // from c.
    TCTe lido;
    lerDocumento(lido, escrever(c).xml.toUtf8());
    // The kind of a dated delivery is in its code; the selector reads back as "on the date".
    EXPECT_EQ(lido.Compl->Entrega->TipoData, TCTeTipoDataPeriodo::tdNaData);
    EXPECT_EQ(lido.Compl->Entrega->comData->tpPer, TCTeTipoDataPeriodo::tdApartirData);
    // The hour selector does come back as it was set, unlike the date selector above.
    EXPECT_EQ(lido.Compl->Entrega->TipoHora, TCTeTipoHorarioIntervalo::thNoIntervalo);
    EXPECT_EQ(lido.Compl->Entrega->noInter->hFim.time(), QTime(17, 30));
    // A document that is not global has no such element, so this checks what the reader leaves
    // when the tag is absent.
    EXPECT_EQ(lido.ide->indGlobalizado, TIndicador::tiNao);
    EXPECT_EQ(lido.ide->dhEmi, c.ide->dhEmi);
    // QDateTime compares moments, so the equality above would also hold for 13:15 UTC against
    // 10:15 at -03:00. The offset of -10800 seconds needs this check of its own.
    EXPECT_EQ(lido.ide->dhEmi.offsetFromUtc(), -3 * 3600);
}

// Covers the issuer, the other parties and their addresses: which document tag is chosen, what is
// put in place of names and places, and which changes depend on a writer option. Rows that need an
// option set it in their last field.
TEST(CTeGrupos, PartiesAndAddresses) {
    using T = TCTeTipoCTe;
    conferirGrupos({
        {"sender without a country",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { c.rem->enderReme->cPais = 0; },
         {"<rem><CNPJ>11444777000161</CNPJ>",
          "<UF>RJ</UF><cPais>1058</cPais><xPais>BRASIL</xPais></enderReme>"},
         {},
         {}},
        {"foreign recipient",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) {
             // A country other than 1058 makes the writer replace several fields: the CNPJ becomes
             // zeros, the city 9999999 EXTERIOR and the state EX. The postal code stays as filled.
             c.dest->enderDest->cPais = 32;
             c.dest->enderDest->xPais = QStringLiteral("ARGENTINA");
         },
         {"<dest><CNPJ>00000000000000</CNPJ>",
          "<cMun>9999999</cMun><xMun>EXTERIOR</xMun><CEP>20040030</CEP><UF>EX</UF><cPais>32</cPais>"},
         {},
         {}},
        {"a person as sender, a masked CNPJ as shipper",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) {
             // The tag follows the number of digits: 11 give a CPF and 14 a CNPJ. The mask is
             // taken off before that, so 60.701.190/0001-04 is written as 60701190000104.
             c.rem->CNPJCPF = QStringLiteral("52998224725");
             c.exped->CNPJCPF = QStringLiteral("60.701.190/0001-04");
         },
         {"<rem><CPF>52998224725</CPF>", "<exped><CNPJ>60701190000104</CNPJ>"},
         {},
         {}},
        {"ISENTO written, an empty IE not",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { c.exped->IE.clear(); },
         {"<rem><CNPJ>11444777000161</CNPJ><IE>ISENTO</IE>"},
         {"<exped><CNPJ>60701190000104</CNPJ><IE>"},
         {}},
        {"homologation names of layout 3.00",
         57,
         3,
         T::tcComplemento,
         [](TCTe& c) { c.ide->tpAmb = TRUVeTipoAmbiente::taHomologacao; },
         {"<xNome>TRANSPORTES EXEMPLO LTDA</xNome>", QStringLiteral("<xNome>%1</xNome>").arg(homologacao3)},
         {"REMETENTE EXEMPLO", "EXPEDIDOR EXEMPLO", "RECEBEDOR DA SILVA", "DESTINATARIO EXEMPLO"},
         {}},
        {"homologation names of layout 4.00",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { c.ide->tpAmb = TRUVeTipoAmbiente::taHomologacao; },
         {QStringLiteral("<xNome>%1</xNome>").arg(homologacao4)},
         {"REMETENTE EXEMPLO", homologacao3},
         {}},
        {"CT-e OS in homologation keeps its taker's name",
         67,
         4,
         T::tcNormal,
         [](TCTe& c) { c.ide->tpAmb = TRUVeTipoAmbiente::taHomologacao; },
         {"<xNome>TOMADOR EXEMPLO LTDA</xNome>"},
         {},
         {}},
        {"simplified CT-e in homologation names its taker",
         57,
         4,
         T::tcCTeSimp,
         [](TCTe& c) { c.ide->tpAmb = TRUVeTipoAmbiente::taHomologacao; },
         {QStringLiteral(
              "<toma><toma>0</toma><indIEToma>1</indIEToma><CNPJ>60701190000104</CNPJ><IE>111111111111</IE>"
              "<xNome>%1</xNome>")
              .arg(homologacao4)},
         {},
         {}},
        {"a postal code of seven digits", 57, 4, T::tcComplemento, {}, {"<CEP>01001000</CEP>"}, {}, {}},
        {"numbers adjusted",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) {
             // With AjustarTagNro on, a number is filled with zeros to three digits, 7 to 007 and
             // 45 to 045, while S/N is not a number and stays. The next row writes the same 7
             // without the option and expects it untouched.
             c.Emit->enderEmit->nro = QStringLiteral("7");
             c.rem->enderReme->nro = QStringLiteral("45");
             c.dest->enderDest->nro = QStringLiteral("S/N");
         },
         {"<xLgr>RUA DAS FLORES</xLgr><nro>007</nro>", "<nro>045</nro>", "<nro>S/N</nro>"},
         {},
         {},
         [](TCTeXmlWriter& w) { w.Opcoes().AjustarTagNro = true; }},
        {"numbers as they are without the option",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { c.Emit->enderEmit->nro = QStringLiteral("7"); },
         {"<nro>7</nro>"},
         {},
         {}},
        {"CRT empty in layout 3.00",
         57,
         3,
         T::tcComplemento,
         [](TCTe& c) { c.Emit->CRT = TCRT::crtNenhum; },
         {},
         {"<CRT>"},
         {}},
        {"CRT empty in layout 4.00",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { c.Emit->CRT = TCRT::crtNenhum; },
         {"<CRT></CRT>"},
         {},
         {"ID:#103/CRT(Código do Regime Tributário) - Nenhum valor informado"}},
        {"GTV-e has no CRT", 64, 4, T::tcGTVe, {}, {}, {"<CRT>"}, {}},
        {"cities from the shipped table",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) {
             // The table is used in both directions. The sender has a name and a state but no
             // code, and gets 3550308; the recipient has a code but no name, and gets Rio de
             // Janeiro. The sender's own spelling in capitals is kept.
             c.rem->enderReme->cMun = 0;
             c.rem->enderReme->xMun = QStringLiteral("SAO PAULO");
             c.rem->enderReme->UF = QStringLiteral("SP");
             c.dest->enderDest->xMun.clear();
         },
         {"<cMun>3550308</cMun><xMun>SAO PAULO</xMun>", "<cMun>3304557</cMun><xMun>Rio de Janeiro</xMun>"},
         {},
         {},
         [](TCTeXmlWriter& w) { w.Opcoes().NormatizarMunicipios = true; }},
        {"registrations checked when asked",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) {
             // Both values are wrong on purpose, and the alerts depend on ValidarInscricoes, which
             // this row turns on.
             c.Emit->IE = QStringLiteral("123");
             c.dest->ISUF = QStringLiteral("12345678");
         },
         {},
         {},
         {"ID:#099/IE(Inscrição Estadual) - Conteúdo inválido",
          "ID:#184/ISUF(Inscrição na SUFRAMA) - Conteúdo inválido"},
         [](TCTeXmlWriter& w) { w.Opcoes().ValidarInscricoes = true; }},
        {"the issuer's phone and every party's phone as digits",
         57,
         4,
         T::tcComplemento,
         {},
         {"<fone>1133334444</fone></enderEmit>"},
         {"(11)"},
         {}},
    });
    // A new document takes Brazil into the model.
    TCTe c;
    preencher(c);
    // Writing is not free of side effects on the document passed in: the country 0 is replaced by
    // 1058 in c itself, not just in the text. Code that compares or reuses a document after
    // writing it has to count on that.
    c.rem->enderReme->cPais = 0;
    // The result is dropped, since the change made to c is what matters here.
    escrever(c);
    EXPECT_EQ(c.rem->enderReme->cPais, 1058);
}

// The text holds a single toma4 group, yet the reader must set the taker code in two places of the
// model.
TEST(CTeGrupos, TakerOutsideThePartiesReadsIntoBothTakers) {
    TCTe c;
    preencher(c);
    c.ide->toma4->xNome = QStringLiteral("TERCEIRO LTDA");
    c.ide->toma4->toma = TCTeTomador::tmOutros;
    c.ide->toma4->CNPJCPF = QStringLiteral("60701190000104");
    TCTe lido;
    lerDocumento(lido, escrever(c).xml.toUtf8());
    EXPECT_EQ(lido.ide->toma4->toma, TCTeTomador::tmOutros);
    // toma03 is filled from toma4 as well, so code that looks only at toma03 still learns that the
    // taker is an outside party.
    EXPECT_EQ(lido.ide->toma03->Toma, TCTeTomador::tmOutros);
    EXPECT_EQ(lido.ide->toma4->CNPJCPF, QStringLiteral("60701190000104"));
}

// Covers vPrest and imp. The tax rows mostly check which group the writer chooses for a tax
// situation, layout, model or taker, and which optional pieces fall away when they are zero.
TEST(CTeGrupos, ValuesAndTaxes) {
    using T = TCTeTipoCTe;
    // Makes a preparar for one tax situation. It fills the fields of ICMS45 and of ICMSSN whatever
    // cst is, so the group found in the text is there because SituTrib chose it and not because
    // the others were empty.
    const auto situacao = [](TCSTIcms cst, double deson = 0) {
        return [cst, deson](TCTe& c) {
            c.imp->ICMS->SituTrib = cst;
            // With the default 0 neither the relief nor cBenef is expected, although cBenef is set
            // below: the CST 41 row wants ICMS45 to close right after its CST. With 3.5 both are
            // written.
            c.imp->ICMS->ICMS45->vICMSDeson = deson;
            c.imp->ICMS->ICMS45->cBenef = QStringLiteral("SP800001");
            c.imp->ICMS->ICMSSN->indSN = 1;
        };
    };
    conferirGrupos({
        {"components without name or value left out",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) {
             // Three components are added and one survives: ZERO has no value, the second has no
             // name, PEDAGIO has both. The expected piece runs from the freight of 150.00 straight
             // to the toll of 7.00 and the end of vPrest.
             c.vPrest->Comp->New()->xNome = QStringLiteral("ZERO");
             TCompCollectionItem* semNome = c.vPrest->Comp->New();
             // An amount used by no other component, so that its absence can be looked for in the
             // text.
             semNome->vComp = Currency(5);
             TCompCollectionItem* pedagio = c.vPrest->Comp->New();
             pedagio->xNome = QStringLiteral("PEDAGIO");
             pedagio->vComp = Currency(7);
         },
         {"<Comp><xNome>FRETE "
          "VALOR</xNome><vComp>150.00</vComp></Comp><Comp><xNome>PEDAGIO</xNome><vComp>7.00</vComp>"
          "</Comp></vPrest>"},
         {"ZERO", "<vComp>5.00</vComp>"},
         {}},
        {"CST 41 without relief",
         57,
         4,
         T::tcComplemento,
         situacao(TCSTIcms::cst41),
         {"<ICMS><ICMS45><CST>41</CST></ICMS45></ICMS>"},
         {"vICMSDeson"},
         {}},
        {"CST 40 with relief",
         57,
         4,
         T::tcComplemento,
         situacao(TCSTIcms::cst40, 3.5),
         {"<ICMS45><CST>40</CST><vICMSDeson>3.50</vICMSDeson><cBenef>SP800001</cBenef></ICMS45>"},
         {},
         {}},
        {"Simples Nacional of layout 2.00",
         57,
         2,
         T::tcComplemento,
         situacao(TCSTIcms::cstICMSSN),
         {"<ICMSSN><indSN>1</indSN></ICMSSN>"},
         {"<CST>90"},
         {}},
        {"Simples Nacional of layout 3.00",
         57,
         3,
         T::tcComplemento,
         situacao(TCSTIcms::cstICMSSN),
         {"<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>"},
         {},
         {}},
        {"destination share of a non-contributor across states",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { c.ide->indIEToma = TindIEDest::inNaoContribuinte; },
         {"<ICMSUFFim><vBCUFFim>0.00</vBCUFFim><pFCPUFFim>0.00</pFCPUFFim><pICMSUFFim>0.00</pICMSUFFim>"
          "<pICMSInter>0.00</pICMSInter><vFCPUFFim>0.00</vFCPUFFim><vICMSUFFim>0.00</vICMSUFFim>"
          "<vICMSUFIni>0.00</vICMSUFIni></ICMSUFFim>"},
         {"pICMSInterPart"},
         {}},
        {"no destination share inside the state",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) {
             // Same taker as in the row above, but the trip now ends in the state where it starts.
             // The taker's kind alone must not bring the group in.
             c.ide->indIEToma = TindIEDest::inNaoContribuinte;
             c.ide->UFFim = QStringLiteral("SP");
         },
         {},
         {"<ICMSUFFim>"},
         {}},
        {"passenger transport for a company states its INSS",
         67,
         4,
         T::tcNormal,
         {},
         {"<infTribFed><vINSS>0.00</vINSS></infTribFed>"},
         {"<vPIS>"},
         {}},
        {"a person as taker: no federal taxes",
         67,
         4,
         T::tcNormal,
         [](TCTe& c) { c.toma->CNPJCPF = QStringLiteral("52998224725"); },
         {},
         {"<infTribFed>"},
         {}},
        {"reform group, full rate",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { preencherIBSCBS(c); },
         {"<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>150.00</"
          "vBC><gIBSUF><pIBSUF>0.1000"
          "</pIBSUF><gDif><pDif>10.0000</pDif><vDif>0.02</vDif></gDif><vIBSUF>0.15</vIBSUF></gIBSUF><gIBSMun>"
          "<pIBSMun>0.0000</pIBSMun><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>0.15</vIBS><gCBS><pCBS>0.9000</"
          "pCBS>"
          "<vCBS>1.35</vCBS></gCBS></gIBSCBS></IBSCBS><vTotDFe>151.50</vTotDFe></imp>"},
         {},
         {}},
        {"reform group of a suspended situation",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { preencherIBSCBS(c, TCSTIBSCBS::cst410); },
         {"<IBSCBS><CST>410</CST><cClassTrib>000001</cClassTrib></IBSCBS><vTotDFe>"},
         {"<gIBSCBS>"},
         {}},
        {"CT-e OS with CST 222",
         67,
         4,
         T::tcNormal,
         [](TCTe& c) { preencherIBSCBS(c, TCSTIBSCBS::cst222); },
         {"<IBSCBS><CST>222</CST><cClassTrib>000001</cClassTrib><gIBSCBS>"},
         {},
         {}},
        {"CT-e with CST 222 has no values group",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { preencherIBSCBS(c, TCSTIBSCBS::cst222); },
         {"<CST>222</CST>"},
         {"<gIBSCBS>"},
         {}},
        {"no reform in layout 3.00",
         57,
         3,
         T::tcComplemento,
         [](TCTe& c) { preencherIBSCBS(c); },
         {},
         {"<IBSCBS>", "<vTotDFe>"},
         {}},
        {"regular taxation and government purchase",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) {
             // Fills the reform group first; the lines below then add the optional parts to it.
             preencherIBSCBS(c);
             // The purchase is declared in ide, while its rates are written inside the tax group,
             // as gTribCompraGov.
             c.ide->gCompraGov->tpEnteGov = TtpEnteGov::tcgUniao;
             c.ide->gCompraGov->pRedutor = 20;
             TgIBSCBS& g = *c.imp->IBSCBS->gIBSCBS;
             g.gTribRegular->CSTReg = TCSTIBSCBS::cst000;
             g.gTribRegular->cClassTribReg = QStringLiteral("000001");
             g.gTribCompraGov->pAliqIBSUF = 0.08;
             // One of the two credits is enough for the group, which then has both values: the IBS
             // one is written as 0.00. It stands after gIBSCBS closes, not inside it.
             c.imp->IBSCBS->gEstornoCred->vCBSEstCred = 1;
         },
         {"<gRed><pRedAliq>0.0000</pRedAliq><pAliqEfet>0.0000</pAliqEfet></gRed>",
          "<gTribRegular><CSTReg>000</CSTReg><cClassTribReg>000001</cClassTribReg>",
          "<gTribCompraGov><pAliqIBSUF>0.0800</pAliqIBSUF>",
          "</gIBSCBS><gEstornoCred><vIBSEstCred>0.00</vIBSEstCred><vCBSEstCred>1.00</vCBSEstCred></"
          "gEstornoCred>"},
         {},
         {}},
    });
}

// The same round trip as for the identification, with the tax groups filled.
TEST(CTeGrupos, ValuesAndTaxesReadBack) {
    // The relief pair is read as written.
    TCTe c;
    preencher(c);
    c.imp->ICMS->SituTrib = TCSTIcms::cst90;
    c.imp->ICMS->ICMS90->vBC = Currency(100);
    // 2.25 has an exact binary form, as have the 10 and 151.5 compared below, so comparing the
    // doubles for equality is sound here. A value such as 0.1 would need more care.
    c.imp->ICMS->ICMS90->vICMSDeson = 2.25;
    c.imp->ICMS->ICMS90->cBenef = QStringLiteral("SP800001");
    c.imp->ICMSUFFim->pICMSInter = Currency(12);
    c.imp->ICMSUFFim->vBCUFFim = Currency(100);
    preencherIBSCBS(c);
    // Used for both readings of this test.
    TCTe lido;
    lerDocumento(lido, escrever(c).xml.toUtf8());
    EXPECT_EQ(lido.imp->ICMS->SituTrib, TCSTIcms::cst90);
    EXPECT_EQ(lido.imp->ICMS->ICMS90->vICMSDeson, 2.25);
    EXPECT_EQ(lido.imp->ICMS->ICMS90->cBenef, QStringLiteral("SP800001"));
    EXPECT_EQ(lido.imp->ICMSUFFim->pICMSInter, Currency(12));
    EXPECT_EQ(lido.imp->IBSCBS->CST, TCSTIBSCBS::cst000);
    EXPECT_EQ(lido.imp->IBSCBS->gIBSCBS->gIBSUF->gDif->pDif, 10);
    // The total fits the amounts of the group: 150.00 of base, 0.15 of IBS and 1.35 of CBS make
    // 151.50.
    EXPECT_EQ(lido.imp->vTotDFe, 151.5);
    // A CST 41 reads back as its own situation.
    c.imp->ICMS->SituTrib = TCSTIcms::cst41;
    // lido still holds CST 90 from the first reading, so the check passes only if the reader
    // replaces the old situation. In c the ICMS90 values also remain, and SituTrib alone decides
    // which group is written.
    lerDocumento(lido, escrever(c).xml.toUtf8());
    EXPECT_EQ(lido.imp->ICMS->SituTrib, TCSTIcms::cst41);
}

// Covers what follows the taxes: complemented and annulled documents, authorised downloaders and
// the technical responsible. The reference groups depend on the kind of document and the layout
// together, so rows differ in both.
TEST(CTeGrupos, ClosingGroups) {
    using T = TCTeTipoCTe;
    // The key that the filled document refers to, shared by the expected texts of several rows.
    const QString chave = ChaveReferenciada;
    conferirGrupos({
        {"a normal CT-e has neither reference",
         57,
         3,
         T::tcNormal,
         {},
         {},
         {"<infCteComp>", "<infCteAnu>"},
         {}},
        {"eleven complemented keys of layout 4.00",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) {
             // The filled document already has one key, so ten more make eleven, one past the
             // limit. The copies are all the same key; it is the count that the expected alert is
             // about.
             for (int i = 0; i < 10; ++i)
                 c.infCteComp10->New()->chCTe = c.infCteComp10->Items(0)->chCTe;
         },
         {QStringLiteral("</imp><infCteComp><chCTe>%1</chCTe></infCteComp>").arg(chave)},
         {"<infCteAnu>"},
         {"ID:#382/infCteComp() - Número de ocorrências maior que o máximo permitido - Máximo 10"}},
        {"no annulment in layout 4.00", 57, 4, T::tcAnulacao, {}, {}, {"<infCteAnu>", "<infCteComp>"}, {}},
        {"annulment of layout 3.00",
         57,
         3,
         T::tcAnulacao,
         {},
         {QStringLiteral("<infCteAnu><chCte>%1</chCte><dEmi>2026-04-11</dEmi></infCteAnu>").arg(chave)},
         {},
         {}},
        {"an invalid complemented key of layout 3.00",
         57,
         3,
         T::tcComplemento,
         [](TCTe& c) {
             // The key has the right length, 44 digits, but a wrong last one. Modulo 11 over the
             // first 43 gives a sum of 582 and a remainder of 10, so the check digit would be 1,
             // not 0. The writer raises the alert and still writes the key as given.
             c.infCteComp->chave = QStringLiteral("35260411222333000181570010000001001876543210");
         },
         {"<infCteComp><chCTe>35260411222333000181570010000001001876543210</chCTe></infCteComp>"},
         {},
         {"ID:#411/chave(Chave de acesso das NF-e referenciadas) - Conteúdo inválido"}},
        {"complemented key of layout 2.00",
         57,
         2,
         T::tcComplemento,
         {},
         {QStringLiteral("<infCteComp><chave>%1</chave></infCteComp>").arg(chave)},
         {},
         {}},
        {"authorised downloaders",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) { c.autXML->New()->CNPJCPF = QStringLiteral("529982247"); },
         {"<autXML><CNPJ>11444777000161</CNPJ></autXML><autXML><CPF>00529982247</CPF></autXML>"},
         {},
         {}},
        {"eleven authorised downloaders",
         57,
         4,
         T::tcComplemento,
         [](TCTe& c) {
             // One downloader is there from the start, so ten more make eleven against a limit of
             // 10.
             for (int i = 0; i < 10; ++i)
                 c.autXML->New()->CNPJCPF = QStringLiteral("11444777000161");
         },
         {},
         {},
         {"ID:F01/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 10"}},
        {"technical responsible without a code",
         57,
         4,
         T::tcComplemento,
         {},
         {"<infRespTec><CNPJ>11222333000181</CNPJ><xContato>SUPORTE "
          "TALVEX</xContato><email>suporte@example.com"
          "</email><fone>1133334444</fone></infRespTec>"},
         {"<idCSRT>", "<hashCSRT>"},
         {}},
        {"no technical responsible in layout 2.00", 57, 2, T::tcComplemento, {}, {}, {"<infRespTec>"}, {}},
    });
}

// Compares the hash in the document with one worked out by the openssl program, so an error in the
// writer's own hashing cannot hide in the expected value. It needs sh, openssl and base64 on the
// machine that runs the tests.
TEST(CTeGrupos, SecurityCodeHashIsSha1OfCodeAndKey) {
    TCTe c;
    preencher(c);
    const QString csrt = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    // The writer is used directly here because the test needs its access key afterwards, which is
    // half of the hashed text.
    TCTeXmlWriter w(c);
    // Written with three digits, so 1 appears as 001.
    w.IdCSRT = 1;
    w.CSRT = csrt;
    // Has to run before the text and the access key are taken from the writer.
    w.GerarXml();
    const QString xml = QString::fromUtf8(w.Document().Xml());
    // Removed with its contents when the test ends, also when an ASSERT leaves it early.
    QTemporaryDir dir;
    QFile entrada(dir.filePath(QStringLiteral("entrada")));
    ASSERT_TRUE(entrada.open(QIODevice::WriteOnly));
    // The code comes first, then the key, with no line break after them: one more byte would give
    // a different digest.
    entrada.write((csrt + w.ChaveAcesso()).toLatin1());
    // Closing flushes the bytes to disk before the other process reads the file.
    entrada.close();
    QProcess p;
    // Feeding the file as standard input spares the test from writing to the process and closing
    // its channel.
    p.setStandardInputFile(entrada.fileName());
    // The -binary option matters: base64 must take the 20 raw bytes of the digest, not its 40
    // hexadecimal letters.
    p.start(QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("openssl dgst -sha1 -binary | base64")});
    // Also false when the shell could not be started, so the output below is read only after a
    // finished run.
    ASSERT_TRUE(p.waitForFinished(30000));
    // Trimmed because base64 ends its output with a line break.
    const QString esperado = QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    // 20 bytes in base64 are 7 groups of 4 characters, 28 in all. The shell reports the status of
    // the last command of the pipe, so a failure of openssl shows here, as a short or empty text,
    // rather than in the wait above.
    ASSERT_EQ(esperado.size(), 28);
    EXPECT_TRUE(
        tem(xml, QStringLiteral("<idCSRT>001</idCSRT><hashCSRT>%1</hashCSRT></infRespTec>").arg(esperado)));
    EXPECT_FALSE(tem(xml, csrt)) << "the code itself never goes into the document";
}

TEST(CTeGrupos, ClosingGroupsReadBack) {
    // Layout 2.00 names the complemented key chave; it is read into the same field.
    TCTe c;
    preencher(c, 57, 2, TCTeTipoCTe::tcComplemento);
    TCTe lido;
    lerDocumento(lido, escrever(c).xml.toUtf8());
    EXPECT_EQ(lido.infCteComp->chave, c.infCteComp->chave);
    TCTe anulacao;
    preencher(anulacao, 57, 3, TCTeTipoCTe::tcAnulacao);
    // Reads into the document used above, so what is checked next must come from this second text.
    lerDocumento(lido, escrever(anulacao).xml.toUtf8());
    // The tag is written chCte, with a small e, while the field is chCTe; the reader has to know
    // the written form.
    EXPECT_EQ(lido.infCteAnu->chCTe, anulacao.infCteAnu->chCTe);
    // The text holds the bare date, so only the date part is compared.
    EXPECT_EQ(lido.infCteAnu->dEmi.date(), QDate(2026, 4, 11));
    // The one downloader of the filled document. Entries from the first reading must not pile up
    // with those of the second.
    EXPECT_EQ(lido.autXML->Count(), 1);
    EXPECT_EQ(lido.infRespTec->xContato, QStringLiteral("SUPORTE TALVEX"));
}
