// The DACTE's identification, parameters and observations: the display forms, the status caption and the
// protocol or contingency box per emission form and status, the observations with their line breaks and
// contingency notices, the delivery terms and the catalogue the layouts bind to.

#include "dacte_dados_teste.h"
#include "fiscal/cte/cte_component.h"
#include "platform/xml/xml_util.h"

using namespace dacte_teste;
namespace dc = talvex::cte::dacte;

// Each row names the formatter it belongs to, so one loop covers four functions and SCOPED_TRACE
// tells which row failed. Postal codes are checked after the loop because their formatter takes an
// integer.
TEST(DACTEFormatos, DisplayFormsOfDocumentsTelephonesPostalCodesAndTowns) {
    // The input is a QString so that a row can pass a null one. The expected text is UTF-8 and is
    // compared by content, since the left side of the comparison is a std::string.
    struct Caso {
        const char* forma;
        QString entrada;
        const char* esperado;
    };
    auto cnpj = [](const QString& s) { return dc::FormatarCNPJouCPF(s); };
    auto fone = [](const QString& s) { return dc::FormatarFone(s); };
    auto mun = [](const QString& s) { return dc::NormalizarNomeMunicipio(s); };
    auto mascara = [](const QString& s) { return dc::MascaraCNPJCPF(s); };
    // The telephone rows fix how the length decides the form once punctuation is gone. "011
    // 3333-4444" drops its leading zero and becomes "(11)3333-4444", yet 0800 numbers keep theirs;
    // "4444" is filled with zeros to eight digits, while a lone "0" gives nothing. In town names
    // an apostrophe vanishes but a middle dot turns into a space. The CNPJ mask leaves "_" for the
    // digits still missing: twelve digits end in "0001-__".
    const std::vector<std::pair<Caso, std::function<QString(const QString&)>>> casos = {
        {{"CPF", QStringLiteral("52998224725"), "529.982.247-25"}, cnpj},
        {{"CNPJ", QStringLiteral("11222333000181"), "11.222.333/0001-81"}, cnpj},
        {{"CNPJ with letters", QStringLiteral("12ABC34501DE35"), "12.ABC.345/01DE-35"}, cnpj},
        {{"CNPJ already punctuated", QStringLiteral("11.222.333/0001-81"), "11.222.333/0001-81"}, cnpj},
        {{"other length unchanged", QStringLiteral("1234-5678"), "1234-5678"}, cnpj},
        {{"empty document", QString(), ""}, cnpj},
        {{"8 digits", QStringLiteral("33334444"), "3333-4444"}, fone},
        {{"9 digits", QStringLiteral("988887777"), "98888-7777"}, fone},
        {{"10 digits", QStringLiteral("(11) 3333-4444"), "(11)3333-4444"}, fone},
        {{"10 digits with trunk zero", QStringLiteral("011 3333-4444"), "(11)3333-4444"}, fone},
        {{"0800", QStringLiteral("0800 765 4321"), "0800-765-4321"}, fone},
        {{"11 digits", QStringLiteral("11988887777"), "(11)98888-7777"}, fone},
        {{"12 digits", QStringLiteral("551133334444"), "+55(11)3333-4444"}, fone},
        {{"13 digits", QStringLiteral("5511988887777"), "+55(11)98888-7777"}, fone},
        {{"13 digits with a zero after the country", QStringLiteral("55011988887777"), "+55(11)98888-7777"},
         fone},
        {{"short number padded", QStringLiteral("4444"), "0000-4444"}, fone},
        {{"zero", QStringLiteral("0"), ""}, fone},
        {{"no digits", QStringLiteral("sem telefone"), ""}, fone},
        {{"capital", QStringLiteral("SÃO PAULO"), "SAO PAULO"}, mun},
        {{"hyphen and accent", QStringLiteral("Ji-Paraná"), "JI-PARANA"}, mun},
        {{"apostrophe", QStringLiteral("Pau D'Alho"), "PAU DALHO"}, mun},
        {{"ÿ and other marks", QStringLiteral("Çaÿ·ü"), "CAY U"}, mun},
        {{"CPF mask", QStringLiteral("52998224725"), "529.982.247-25"}, mascara},
        {{"CNPJ mask", QStringLiteral("11222333000181"), "11.222.333/0001-81"}, mascara},
        {{"short CNPJ mask", QStringLiteral("112223330001"), "11.222.333/0001-__"}, mascara},
    };
    for (const auto& [c, f] : casos) {
        SCOPED_TRACE(c.forma);
        EXPECT_EQ(f(c.entrada).toStdString(), c.esperado);
    }
    // Zero and negative codes count as not informed and print as nothing, not as "00000-000".
    EXPECT_EQ(dc::FormatarCEPImpressao(0), QString());
    EXPECT_EQ(dc::FormatarCEPImpressao(-5), QString());
    // The integer has lost its leading zero, so the formatter must fill up to eight digits before
    // placing the hyphen: 1310100 becomes 01310100.
    EXPECT_EQ(dc::FormatarCEPImpressao(1310100), QStringLiteral("01310-100")) << "seven digits";
    EXPECT_EQ(dc::FormatarCEPImpressao(20040030), QStringLiteral("20040-030"));
}

TEST(DACTECatalogo, ThirtyDatasetsInTheLayoutsOrderEachWithItsFields) {
    // Joined into one text, the names pin the number of datasets, their spelling and their order
    // together; adding, renaming or moving one fails here.
    EXPECT_EQ(
        TRUVeCTeDACTEDados::NomesConjuntos().join(QLatin1Char(',')).toStdString(),
        "Identificacao,Emitente,Destinatario,DadosNotasFiscais,Parametros,Volumes,InformacoesAdicionais,"
        "Tomador,Expedidor,Recebedor,Remetente,CalculoImposto,ComponentesPrestacao,Seguro,"
        "ModalRodoviario,ModalAquaviario,ModalAereo,MultiModal,Veiculos,ValePedagio,Motorista,"
        "DocAnterior,AnuladoComple,Eventos,ProdutosPerigosos,VeiculosNovos,Inutilizacao,InfServico,"
        "InfTribFed,Percurso");
    // Lookups accept unknown names without raising: the internal name comes back empty and, below,
    // the dataset as a null pointer, which callers have to test before using it.
    EXPECT_EQ(TRUVeCTeDACTEDados::NomeInterno(QStringLiteral("Veiculos")), QStringLiteral("cdsRodoVeiculos"));
    EXPECT_EQ(TRUVeCTeDACTEDados::NomeInterno(QStringLiteral("Nada")), QString());
    TRUVeCTeDACTEClass dacte;
    TRUVeCTeDACTEDados dados(dacte);
    EXPECT_EQ(dados.Conjunto(QStringLiteral("Nada")), nullptr);
    // The field a slash names, and a text cut to its size in characters.
    MemoryTable& v = *dados.Conjunto(QStringLiteral("Veiculos"));
    EXPECT_TRUE(v.HasField(QStringLiteral("CPF/CNPJ")));
    // A record must exist before its fields can be set; the assignments that follow go to this new
    // one.
    v.Append();
    v.FieldByName(QStringLiteral("placa")).SetAsString(QStringLiteral("ÁBC1D234"));
    // The input has eight characters and the field holds seven, so just the final 4 is lost. Since
    // Á takes two bytes in UTF-8, a cut by bytes would have dropped the 3 as well.
    EXPECT_EQ(v.FieldByName(QStringLiteral("placa")).AsString(), QStringLiteral("ÁBC1D23"));
    EXPECT_EQ(v.FieldInfo(QStringLiteral("placa")).size, 7);
    EXPECT_EQ(dados.Conjunto(QStringLiteral("ModalAereo"))->FieldInfo(QStringLiteral("vTar")).currency, true);
}

namespace {

const QString kProt = QStringLiteral("135260000012345");
const QDateTime kRecbto(QDate(2026, 4, 12), QTime(10, 20, 30), Qt::OffsetFromUTC, -3 * 3600);
// The text expected from kProt and kRecbto: number, blank, day/month/year and time. The three
// constants have to change together.
const char* const kProtTexto = "135260000012345 12/04/2026 10:20:30";
const char* const kAutorizacao = "PROTOCOLO DE AUTORIZAÇÃO DE USO";
// Markers of the expected values: the contingency key and that key grouped by four.
const char* const kChave = "<key>";
const char* const kChaveGrupos = "<key grouped>";

} // namespace

// Each row sets the emission form, environment, status and protocol of a golden, plus what the
// caller gives the printer object, then checks the caption and the contingency box after one fill.
// The caption and the box are decided separately: an FS-DA document cancelled by the caller shows
// "CT-e Cancelado" while its box still carries the document's data.
TEST_F(DadosDACTE, StatusCaptionAndProtocolBoxByEmissionFormAndStatus) {
    using E = TRUVeTipoEmissao;
    // The first fields after the name are input, from modelo to protocoloDoChamador, and the rest
    // is what the datasets must hold. In the expected values "" is an empty text, whereas "<null>"
    // stands for a field that received no value.
    struct Caso {
        const char* nome;
        int modelo;
        E tpEmis;
        bool homologacao;
        int cStat;
        bool comProtocolo;
        bool cancelada;
        const char* protocoloDoChamador;
        const char* mensagem;
        const char* tpEmisTexto;
        const char* id;
        const char* descricao;
        const char* valor;
    };
    // The rows fix which source wins. The caller's cancellation overrides status 100, and a
    // protocol given by the caller removes the warning of missing authorisation. Status 100 brings
    // the authorisation box back even for FS-DA, with no contingency key. The missing
    // authorisation text has a line break in the caption but runs on one line in the box.
    const Caso casos[] = {
        {"authorised", 57, E::teNormal, false, 100, true, false, "", "", "1", "", kAutorizacao, kProtTexto},
        {"cancelled", 57, E::teNormal, false, 101, true, false, "", "CT-e Cancelado", "1", "",
         "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO", kProtTexto},
        {"cancelled by the caller", 67, E::teNormal, false, 100, true, true, "", "CT-e OS Cancelado", "1", "",
         "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO", kProtTexto},
        {"denied", 57, E::teNormal, false, 110, true, false, "", "", "1", "", "PROTOCOLO DE DENEGAÇÃO DE USO",
         kProtTexto},
        {"no protocol", 57, E::teNormal, false, 0, false, false, "",
         "CT-e sem Autorização\r\nde Uso da SEFAZ", "1", "", kAutorizacao,
         "CT-e sem Autorização de Uso da SEFAZ"},
        {"CT-e OS without protocol", 67, E::teNormal, false, 0, false, false, "",
         "CT-e OS sem Autorização\r\nde Uso da SEFAZ", "1", "", kAutorizacao,
         "CT-e OS sem Autorização de Uso da SEFAZ"},
        {"the caller's protocol", 57, E::teNormal, false, 0, false, false, "777 01/04/2026", "", "1", "",
         kAutorizacao, "777 01/04/2026"},
        {"homologation", 57, E::teNormal, true, 100, true, false, "", "CT-e sem Valor Fiscal\r\nHOMOLOGAÇÃO",
         "1", "", kAutorizacao, kProtTexto},
        {"homologation CT-e OS", 67, E::teNormal, true, 100, true, false, "",
         "CT-e OS sem Valor Fiscal\r\nHOMOLOGAÇÃO", "1", "", kAutorizacao, kProtTexto},
        {"FS-DA", 57, E::teFSDA, false, 0, false, false, "", "", "5", kChave, "DADOS DO CT-E", kChaveGrupos},
        {"FS-DA CT-e OS", 67, E::teFSDA, false, 0, false, false, "", "", "5", kChave, "DADOS DO CT-E OS",
         kChaveGrupos},
        {"FS-DA cancelled by the caller", 57, E::teFSDA, false, 0, false, true, "", "CT-e Cancelado", "5",
         kChave, "DADOS DO CT-E", kChaveGrupos},
        {"FS-DA authorised later", 57, E::teFSDA, false, 100, true, false, "", "", "5", "", kAutorizacao,
         kProtTexto},
        {"EPEC with protocol", 57, E::teDPEC, false, 0, true, false, "", "", "4", kChave, kAutorizacao,
         kProtTexto},
        {"EPEC with its registration", 57, E::teDPEC, false, 0, false, false, "EPEC-9", "", "4", kChave,
         "NÚMERO DE REGISTRO EPEC", "EPEC-9"},
        {"EPEC with nothing", 57, E::teDPEC, false, 0, false, false, "",
         "CT-e sem Autorização\r\nde Uso da SEFAZ", "4", kChave, "NÚMERO DE REGISTRO EPEC", "<null>"},
        {"SVC-RS", 57, E::teSVCRS, false, 0, true, false, "", "", "7", kChave, kAutorizacao, kProtTexto},
        {"SVC-AN", 57, E::teSVCAN, false, 0, true, false, "", "", "6", kChave, "<null>", "<null>"},
        {"SVC-AN authorised", 57, E::teSVCAN, false, 100, true, false, "", "", "6", "", kAutorizacao,
         kProtTexto},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The document is loaded anew for each row, so nothing set by an earlier row remains in
        // it. The model picks the golden, and with it the wording "CT-e" or "CT-e OS" in the
        // texts.
        auto cte = golden(c.modelo == 67 ? "cteos_rodo_v4.00.xml" : "cte_rodo_v4.00.xml");
        cte->ide->tpEmis = c.tpEmis;
        // Production has to be set explicitly: in homologation even an authorised document gets
        // the caption "sem Valor Fiscal", which would hide what the other rows test.
        cte->ide->tpAmb = c.homologacao ? TRUVeTipoAmbiente::taHomologacao : TRUVeTipoAmbiente::taProducao;
        cte->procCTe->cStat = c.cStat;
        // Number and date of receipt are set or cleared together, so a row without a protocol
        // doesn't keep the ones read from the golden.
        cte->procCTe->nProt = c.comProtocolo ? kProt : QString();
        cte->procCTe->dhRecbto = c.comProtocolo ? kRecbto : QDateTime();
        // The printer object belongs to the fixture and outlives the row, so these two settings
        // are assigned every time, even when they are false or empty.
        dacte.Cancelada = c.cancelada;
        dacte.Protocolo = QString::fromUtf8(c.protocoloDoChamador);
        dados.PreencherDadosDACTE(*cte);
        // The expected key is computed from the document as this row left it, because it depends
        // on its content. Keeping it as a literal in the table would tie the rows to the goldens.
        const QString chave = TRUVeCTe::GerarChaveContingencia(*cte);
        auto esperado = [&](const char* v) {
            // Compares addresses, not text: a row has to use the constant kChave or kChaveGrupos
            // itself, as an equal literal needn't have the same address. Other values are returned
            // as they stand.
            if (v == kChave)
                return chave.toStdString();
            if (v == kChaveGrupos)
                return RUVeDFeUtil::FormatarChaveAcesso(chave).toStdString();
            return std::string(v);
        };
        EXPECT_EQ(valor("Parametros", "Mensagem0"), c.mensagem);
        EXPECT_EQ(valor("Identificacao", "TpEmis"), c.tpEmisTexto);
        EXPECT_EQ(valor("Parametros", "Contingencia_ID"), esperado(c.id));
        EXPECT_EQ(valor("Parametros", "Contingencia_Descricao"), c.descricao);
        EXPECT_EQ(valor("Parametros", "Contingencia_Valor"), esperado(c.valor));
        EXPECT_EQ(valor("Parametros", "ChaveAcesso_Descricao"), "CHAVE DE ACESSO");
        // Limited to the rows that expect a key. At 36 digits it is shorter than the access key of
        // 44, and grouped by four it prints as nine groups.
        if (c.id == kChave)
            EXPECT_EQ(chave.size(), 36) << "the FS-DA and EPEC key of a taker with a number";
    }
}

// The first check takes the whole record in one comparison, as name=value pairs joined by bars. It
// shows raw codes turned into display forms: number 123 becomes "000.000.123", and the 44 digits
// of the key become eleven groups of four.
TEST_F(DadosDACTE, IdentificationOfTheGoldenAndItsCodes) {
    auto cte = golden("cte_rodo_v4.00.xml");
    dados.PreencherDadosDACTE(*cte);
    MemoryTable& id = (*this)["Identificacao"];
    EXPECT_EQ(
        registros(id, {QStringLiteral("Id"), QStringLiteral("Chave"), QStringLiteral("NCT"),
                       QStringLiteral("Mod_"), QStringLiteral("Serie"), QStringLiteral("TpCT"),
                       QStringLiteral("tpServ"), QStringLiteral("modal"), QStringLiteral("toma"),
                       QStringLiteral("TpAmb"), QStringLiteral("ProcEmi"), QStringLiteral("forPag"),
                       QStringLiteral("indGlobalizado"), QStringLiteral("Versao"), QStringLiteral("URL")}),
        (std::vector<std::string>{
            "Id=35260411222333000181570010000001231123456782|Chave=3526 0411 2223 3300 0181 5700 1000 "
            "0001 2311 2345 6782|NCT=000.000.123|Mod_=57|Serie=1|TpCT=Normal|tpServ=Normal|modal=01|"
            "toma=Remetente|TpAmb=2|ProcEmi=0|forPag=Pago|indGlobalizado=Não|Versao=<null>|URL=<null>"}));
    // Fields are read from the current record, so the cursor is put on the first one before the
    // next check. The issue date is compared as a date and time, because this field isn't stored
    // as text.
    id.First();
    EXPECT_EQ(id.FieldByName(QStringLiteral("dhEmi")).AsDateTime(), cte->ide->dhEmi);
    EXPECT_EQ(valor("Parametros", "Versao"), "4,00") << "the Brazilian number form";

    // Cash-transport codes have no caption: the fields stay without a value.
    cte->ide->tpCTe = TCTeTipoCTe::tcGTVe;
    cte->ide->tpServ = TCTeTipoServico::tsGTV;
    // The remark of a globalised CT-e is taken from infGlobalizado, so the indicator and its text
    // are set together.
    cte->ide->indGlobalizado = TIndicador::tiSim;
    cte->infCTeNorm->infGlobalizado->xObs = QStringLiteral("Globalizado de abril");
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(valor("Identificacao", "TpCT"), "<null>");
    EXPECT_EQ(valor("Identificacao", "tpServ"), "<null>");
    EXPECT_EQ(valor("Identificacao", "ObsGlobalizado"), "Globalizado de abril");
    // The same object is filled again with kinds that do have captions, which shows that the
    // missing values of the previous fill don't persist.
    cte->ide->tpCTe = TCTeTipoCTe::tcSubstCTeSimpl;
    cte->ide->tpServ = TCTeTipoServico::tsExcessoBagagem;
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(valor("Identificacao", "TpCT"), "CTe Simplificado - Substituto");
    EXPECT_EQ(valor("Identificacao", "tpServ"), "Excesso de Bagagem");

    // The query page comes from the linked component's service table; the shipped one has none, and the
    // DACTE is filled all the same.
    TRUVeCTe componente;
    dacte.SetRUVeCTE(&componente);
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(valor("Identificacao", "URL"), "<null>");
    EXPECT_EQ(valor("Identificacao", "NCT"), "000.000.123");
    TRUVeCTe comPagina;
    // Service table lines in the form of an INI file: a section header, then a key with its value.
    // The section is the one looked up for this golden, and the expected URL is what follows the
    // equals sign.
    comPagina.Configuracoes().WebServices().Params = {
        QStringLiteral("[CTe_SP_H]"), QStringLiteral("URL-ConsultaCTe=https://sp.exemplo/cte")};
    dacte.SetRUVeCTE(&comPagina);
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(valor("Identificacao", "URL"), "https://sp.exemplo/cte");
}

// Settings of the printer object are changed between fills of one document, so the second half
// also proves that a new fill replaces what the previous one left.
TEST_F(DadosDACTE, ParametersFollowThePrinterSettings) {
    auto cte = golden("cte_rodo_v4.00.xml");
    // Chosen for its format: 1234.5 must come out as "1.234,50", with a thousands point and two
    // decimals.
    cte->vPrest->vRec = Currency(1234.5);
    dacte.ExibeResumoCanhoto = true;
    dacte.ImprimeDescPorc = true;
    dacte.PosCanhoto = TPosRecibo::prEsquerda;
    // An empty system name makes the dataset fall back on the text of DFeCreditoSistema.
    dacte.Sistema.clear();
    dacte.Usuario = QStringLiteral("ana");
    dacte.Logo = QStringLiteral("<svg>logo</svg>");
    dados.PreencherDadosDACTE(*cte);
    // The stub is put together from the issuer's name, the issue date, the taker's name and the
    // amount to receive. The taker here carries the homologation notice as its name, which is why
    // that sentence stands after TOMADOR.
    EXPECT_EQ(valor("Parametros", "ResumoCanhoto"),
              "EMIT: TRANSPORTES EXEMPLO LTDA - EMISSÃO: 10/04/2026  - TOMADOR: CTE EMITIDO EM AMBIENTE DE "
              "HOMOLOGACAO - SEM VALOR FISCAL - VALOR A RECEBER: R$ 1.234,50");
    EXPECT_EQ(valor("Parametros", "Desconto"), "DESC %");
    EXPECT_EQ(valor("Parametros", "PrintCanhoto"), "2");
    EXPECT_EQ(valor("Parametros", "Sistema"), DFeCreditoSistema().toStdString());
    EXPECT_EQ(valor("Parametros", "Usuario"), "ana");
    // Read as bytes and not through valor, because the field holds the image data itself.
    EXPECT_EQ((*this)["Parametros"].FieldByName(QStringLiteral("LogoCarregado")).Value().toByteArray(),
              QByteArray("<svg>logo</svg>"))
        << "an inline logo is its own bytes";

    // The taker outside the parties names the stub; without the setting the stub is empty.
    cte->ide->toma4->toma = TCTeTomador::tmOutros;
    cte->ide->toma4->xNome = QStringLiteral("OUTRO TOMADOR");
    dados.PreencherDadosDACTE(*cte);
    // Looks for the taker's part alone; the full sentence was compared above. The closing " - "
    // makes sure that the name ends there.
    EXPECT_NE(valor("Parametros", "ResumoCanhoto").find("TOMADOR: OUTRO TOMADOR - "), std::string::npos);
    dacte.ExibeResumoCanhoto = false;
    dacte.Logo.clear();
    dados.PreencherDadosDACTE(*cte);
    // The two kinds of emptiness differ: a stub switched off is an empty text, whereas a missing
    // logo leaves its fields without a value.
    EXPECT_EQ(valor("Parametros", "ResumoCanhoto"), "");
    EXPECT_EQ(valor("Parametros", "Imagem"), "<null>");
    EXPECT_EQ(valor("Parametros", "LogoCarregado"), "<null>");
}

// The first part runs with no component linked, where a bar is the line break. The second links
// one that defines its own break text.
TEST_F(DadosDACTE, ObservationsTakeTheirLineBreaksAndTheContingencyNotices) {
    const std::string aviso = "DACTE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS";
    const std::string avisoEpec =
        "DACTE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL";
    // obs is a std::string because some expected values are put together at run time from a text
    // and a notice.
    struct Caso {
        const char* nome;
        TRUVeTipoEmissao tpEmis;
        const char* xObs;
        std::string obs;
    };
    // A notice starts on a new line just when there is text before it: with an empty observation
    // it stands alone, without a leading break. An observation of blanks alone counts as empty.
    // "A|B" under EPEC gives three lines: A, B and the notice.
    const Caso casos[] = {
        {"two lines", TRUVeTipoEmissao::teNormal, "Linha um|linha dois", "Linha um\r\nlinha dois"},
        {"none", TRUVeTipoEmissao::teNormal, "", ""},
        {"blanks only", TRUVeTipoEmissao::teNormal, "   ", ""},
        {"FS-DA after the text", TRUVeTipoEmissao::teFSDA, "Observacao", "Observacao\r\n" + aviso},
        {"contingency alone", TRUVeTipoEmissao::teContingencia, "", aviso},
        {"SCAN", TRUVeTipoEmissao::teSCAN, "", aviso},
        {"EPEC", TRUVeTipoEmissao::teDPEC, "A|B", "A\r\nB\r\n" + avisoEpec},
        {"SVC-RS has none", TRUVeTipoEmissao::teSVCRS, "A", "A"},
    };
    // One document serves the whole table, which works because each row sets both fields that
    // matter, the emission form and the observation.
    auto cte = golden("cte_rodo_v4.00.xml");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cte->ide->tpEmis = c.tpEmis;
        cte->Compl->xObs = QString::fromUtf8(c.xObs);
        dados.PreencherDadosDACTE(*cte);
        EXPECT_EQ(valor("InformacoesAdicionais", "OBS"), c.obs);
    }

    // The component's own break text, whatever its letter case; the taxpayer's entries each end a line.
    TRUVeCTe componente;
    // Once the component defines "<br>", the bar loses its meaning: "a<BR>b|c" breaks just once
    // and keeps "b|c" whole. The fiscal remark follows the same rule.
    componente.Configuracoes().WebServices().QuebradeLinha = QStringLiteral("<br>");
    dacte.SetRUVeCTE(&componente);
    // The last row of the table left SVC-RS in the document, so the normal form is restored before
    // going on.
    cte->ide->tpEmis = TRUVeTipoEmissao::teNormal;
    cte->Compl->xObs = QStringLiteral("a<BR>b|c");
    cte->imp->infAdFisco = QStringLiteral("fisco<br>dois");
    for (auto [campo, texto] : {std::pair{"PEDIDO", "778"}, std::pair{"ROTA", "Norte"}}) {
        auto* o = cte->Compl->ObsCont->New();
        o->xCampo = QLatin1String(campo);
        o->xTexto = QLatin1String(texto);
    }
    dados.PreencherDadosDACTE(*cte);
    EXPECT_EQ(valor("InformacoesAdicionais", "OBS"), "a\r\nb|c");
    EXPECT_EQ(valor("InformacoesAdicionais", "infAdFisco"), "fisco\r\ndois");
    // Every entry closes its own line, the last included, so this text ends in a break, unlike OBS
    // above.
    EXPECT_EQ(valor("InformacoesAdicionais", "ObsCont"), "PEDIDO : 778\r\nROTA : Norte\r\n");
}

// Dates for a single day and for a period are both present all the time, so each row shows that
// the type of term alone decides which of them reach the dataset.
TEST_F(DadosDACTE, DeliveryTermsAndRoute) {
    auto cte = golden("cte_rodo_v4.00.xml");
    TEntrega& e = *cte->Compl->Entrega;
    e.comData->dProg = QDateTime(QDate(2026, 4, 15), QTime(0, 0));
    e.noPeriodo->dIni = QDateTime(QDate(2026, 4, 16), QTime(0, 0));
    e.noPeriodo->dFim = QDateTime(QDate(2026, 4, 20), QTime(0, 0));
    struct Caso {
        TCTeTipoDataPeriodo tipo;
        const char* esperado;
    };
    // The expected text lists caption, scheduled day, start and end. The three types bound to a
    // day fill the second place, a period fills the last two, and the two types without a date
    // leave all four empty.
    const Caso casos[] = {
        {TCTeTipoDataPeriodo::tdNaData, "NA DATA|15/04/2026||"},
        {TCTeTipoDataPeriodo::tdAteData, "ATE A DATA|15/04/2026||"},
        {TCTeTipoDataPeriodo::tdApartirData, "A PARTIR DE|15/04/2026||"},
        {TCTeTipoDataPeriodo::tdNoPeriodo, "NO PERIODO||16/04/2026|20/04/2026"},
        {TCTeTipoDataPeriodo::tdSemData, "|||"},
        {TCTeTipoDataPeriodo::tdNaoInformado, "|||"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        e.TipoData = c.tipo;
        dados.PreencherDadosDACTE(*cte);
        // Four fields in one comparison, so a date that appears in the wrong place is caught as
        // well as a missing one.
        EXPECT_EQ(valor("InformacoesAdicionais", "Entrega_tpPer") + "|" +
                      valor("InformacoesAdicionais", "Entrega_dProg") + "|" +
                      valor("InformacoesAdicionais", "Entrega_dIni") + "|" +
                      valor("InformacoesAdicionais", "Entrega_dFim"),
                  c.esperado);
    }
    // Checked before a state is added: the route dataset has no record at all, so a layout that
    // reads it has to cope with an empty table.
    EXPECT_EQ((*this)["Percurso"].RecordCount(), 0) << "no states, no record";
    for (const char* uf : {"MG", "ES"})
        cte->ide->infPercurso->New()->UFPer = QLatin1String(uf);
    dados.PreencherDadosDACTE(*cte);
    // Two states make one text in a single field, in their order of entry, with the separator just
    // between them.
    EXPECT_EQ(valor("Percurso", "UFsPer"), "MG - ES");
}

// The same dados object takes the goldens one after another. Exactly one record after each fill
// therefore also proves that the tables are emptied first; records that added up would show two at
// the second golden.
TEST_F(DadosDACTE, EveryGoldenFillsTheOneRecordBlocks) {
    // Every kind and layout the readers take: the blocks of one record have exactly one.
    const char* const goldens[] = {
        "cte_aereo_v3.00.xml",      "cte_aereo_v4.00.xml",  "cte_aquav_v4.00.xml",
        "cte_duto_v4.00.xml",       "cte_ferrov_v2.00.xml", "cte_ferrov_v4.00.xml",
        "cte_multimodal_v4.00.xml", "cte_rodo_v2.00.xml",   "cte_rodo_v3.00.xml",
        "cte_rodo_v4.00.xml",       "cte_simp_v4.00.xml",   "cte_substituto_v3.00.xml",
        "cte_substituto_v4.00.xml", "cteos_rodo_v4.00.xml", "gtve_v4.00.xml"};
    for (const char* nome : goldens) {
        SCOPED_TRACE(nome);
        auto cte = golden(nome);
        dados.PreencherDadosDACTE(*cte);
        // The object hands back the address of the document it was last filled with. That document
        // is destroyed at the end of the turn, so the pointer mustn't be used after it.
        EXPECT_EQ(dados.CTe(), cte.get());
        for (const char* um :
             {"Identificacao", "Emitente", "Destinatario", "Parametros", "InformacoesAdicionais", "Tomador",
              "Expedidor", "Recebedor", "Remetente", "CalculoImposto", "InfServico", "InfTribFed"})
            EXPECT_EQ((*this)[um].RecordCount(), 1) << um;
        // These two may hold several records, but have at least one for each of the goldens.
        EXPECT_GE((*this)["Volumes"].RecordCount(), 1);
        EXPECT_GE((*this)["Seguro"].RecordCount(), 1);
        // The dataset keeps just the digits of the document's Id, without the letters before them.
        // The length of 44 is checked apart, since the first comparison would also pass if both
        // sides were empty.
        EXPECT_EQ(valor("Identificacao", "Id"), talvex::dfe::onlyDigits(cte->infCTe->Id).toStdString());
        EXPECT_EQ(valor("Identificacao", "Id").size(), 44u);
    }
}
