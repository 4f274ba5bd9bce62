// The document datasets of the DANFE layouts: the text formats, and the published documents loaded field by
// field where a rule decides the value.

#include "danfe_dados_fixture.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/print/danfe_dados_formatos.h"

using namespace dados_teste;
using namespace talvex::nfe::danfe;
using namespace RUVeNFeConversao;

// The formatters are plain functions from text to text, so one table can hold the function, its
// input and the result for all of them.
TEST(DadosFormatos, DocumentosCepFonesECidades) {
    // Numbers are told apart by length: a CNPJ may contain letters, and text that is neither CNPJ
    // nor CPF passes unchanged. Phones lose leading zeros, so 02936882500 gives (29)3688-2500, and
    // short ones are filled up to eight digits, so 12345 gives 0001-2345. City names lose accents,
    // dots and brackets but keep hyphen and apostrophe.
    const struct {
        QString (*formato)(const QString&);
        const char* entrada;
        const char* esperado;
    } textos[] = {
        {FormatarCNPJouCPF, "06929383000163", "06.929.383/0001-63"},
        {FormatarCNPJouCPF, "123.456.789-09", "123.456.789-09"},
        {FormatarCNPJouCPF, "12ABC34501DE35", "12.ABC.345/01DE-35"},
        {FormatarCNPJouCPF, "EX123", "EX123"},
        {FormatarSomenteCNPJ, "", "00.000.000/0000-00"},
        {FormatarSomenteCNPJ, "6929383000163", "06.929.383/0001-63"},
        {FormatarFone, "11 3333-4444", "(11)3333-4444"},
        {FormatarFone, "0800 123 4567", "0800-123-4567"},
        {FormatarFone, "02936882500", "(29)3688-2500"},
        {FormatarFone, "(11) 98765-4321", "(11)98765-4321"},
        {FormatarFone, "98765-4321", "98765-4321"},
        {FormatarFone, "3333-4444", "3333-4444"},
        {FormatarFone, "12345", "0001-2345"},
        {FormatarFone, "551133334444", "+55(11)3333-4444"},
        {FormatarFone, "5501133334444", "+55(11)3333-4444"},
        {FormatarFone, "55011987654321", "+55(11)98765-4321"},
        {FormatarFone, "000", ""},
        {FormatarNomeCidade, "São José d'Oeste", "SAO JOSE D'OESTE"},
        {FormatarNomeCidade, "St. André", "ST ANDRE"},
        {FormatarNomeCidade, "Açailândia-MA (centro)", "ACAILANDIA-MA CENTRO"},
        {FormatarNomeCidade, "ÿpsilon×Ñ", "YPSILON N"},
    };
    for (const auto& c : textos)
        EXPECT_EQ(c.formato(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;

    // A postal code kept as an integer has lost its leading zeros. Up to five digits are taken as
    // the first part, so 1234 gives 01234-000; longer values are filled up to eight, so 123456
    // gives 00123-456.
    const struct {
        int cep;
        const char* esperado;
    } ceps[] = {{4207040, "04207-040"}, {93800000, "93800-000"}, {13101, "13101-000"},
                {1234, "01234-000"},    {0, "00000-000"},        {123456, "00123-456"}};
    for (const auto& c : ceps)
        EXPECT_EQ(FormatarCEP(c.cep), QLatin1String(c.esperado)) << c.cep;
}

TEST(DadosDocumento, NFeAutorizadaLayout4) {
    Modulo m;
    // The blanks around the address are there to be trimmed; it reappears without them at the end
    // of DADOS_ENDERECO.
    m.danfe.Site = QStringLiteral("  www.empresa.com.br ");
    const auto nfe = lerNFe("nfe_layout4_com_prot.xml");
    m.carregar(*nfe);
    TRUVeNFeFRClass& d = *m.dados;

    auto& id = d.Identificacao();
    ASSERT_EQ(id.RecordCount(), 1);
    EXPECT_EQ(m.texto(id, "Id"), QStringLiteral("43180906929383000163550010000000261000010301"));
    EXPECT_EQ(m.texto(id, "Chave"), QStringLiteral("4318 0906 9293 8300 0163 5500 1000 0000 2610 0001 0301"));
    EXPECT_DOUBLE_EQ(id.FieldByName("Versao").AsFloat(), 4.0);
    // The key holds this number as 00001030; the field shows it without its leading zeros.
    EXPECT_EQ(m.texto(id, "cNF"), QStringLiteral("1030"));
    // Number 26 is filled to nine digits and grouped by dots while FormatarNumeroDocumento is on.
    EXPECT_EQ(m.texto(id, "NNF"), QStringLiteral("000.000.026"));
    EXPECT_EQ(m.texto(id, "DEmi"), QStringLiteral("25/09/2018"));
    EXPECT_EQ(m.texto(id, "DSaiEnt"), QStringLiteral("25/09/2018"));
    EXPECT_EQ(m.texto(id, "HoraSaida"), QStringLiteral("15:14:00"));
    EXPECT_EQ(m.texto(id, "TpAmb"), QStringLiteral("2"));
    EXPECT_EQ(m.texto(id, "TpEmis"), QStringLiteral("1"));
    EXPECT_EQ(m.texto(id, "Mod_"), QStringLiteral("55"));
    // This document is for homologation too, but the fiscal message and the consultation address
    // are filled for the consumer document, model 65, and stay empty for model 55.
    EXPECT_TRUE(m.texto(id, "MensagemFiscal").isEmpty());
    EXPECT_TRUE(m.texto(id, "URL").isEmpty());

    auto& emitente = d.Emitente();
    EXPECT_EQ(m.texto(emitente, "CNPJ"), QStringLiteral("06.929.383/0001-63"));
    EXPECT_EQ(m.texto(emitente, "CEP"), QStringLiteral("93800-000"));
    EXPECT_EQ(m.texto(emitente, "Fone"), QStringLiteral("(51)9090-9090"));
    EXPECT_EQ(m.texto(emitente, "CRT"), QStringLiteral("1"));
    EXPECT_EQ(m.texto(emitente, "DESCR_CST"), QStringLiteral("CSOSN / CST"));
    // One field holds the whole block. The lines end in CR, and the blank ahead of "Fone" is part
    // of the expected text.
    EXPECT_EQ(m.texto(emitente, "DADOS_ENDERECO"),
              QStringLiteral("Rua dos Testes, 1020, 0 - Centro - SAPIRANGA - RS - CEP: 93800-000\r Fone: "
                             "(51)9090-9090\rwww.empresa.com.br"));

    auto& dest = d.Destinatario();
    EXPECT_EQ(m.texto(dest, "CNPJCPF"), QStringLiteral("58.716.523/0001-19"));
    EXPECT_EQ(m.texto(dest, "CEP"), QStringLiteral("04207-040"));
    // The composed consumer line is likewise kept for model 65.
    EXPECT_TRUE(m.texto(dest, "Consumidor").isEmpty());

    EXPECT_EQ(m.texto(d.Transportador(), "ModFrete"), QStringLiteral("9 - SEM FRETE"));
    // 4.00 invoices are titled by the block, not by the payment indicator.
    ASSERT_EQ(d.Fatura().RecordCount(), 1);
    EXPECT_EQ(m.texto(d.Fatura(), "Pagamento"), QStringLiteral("DADOS DA FATURA"));
    EXPECT_EQ(m.texto(d.Fatura(), "nFat"), QStringLiteral("173"));
    ASSERT_EQ(d.Duplicatas().RecordCount(), 1);
    EXPECT_EQ(m.texto(d.Duplicatas(), "DVenc"), QStringLiteral("31/12/2018"));
    // Each instalment row repeats the document's key, which ties it to its document.
    EXPECT_EQ(m.texto(d.Duplicatas(), "ChaveNFe"), nfe->infNFe.ID);
    // The payment block is off by default.
    EXPECT_TRUE(d.Pagamento().IsEmpty());
    EXPECT_DOUBLE_EQ(d.CalculoImposto().FieldByName("ValorApagar").AsFloat(), 500.0);
    EXPECT_DOUBLE_EQ(d.CalculoImposto().FieldByName("vTotPago").AsFloat(), 500.0);
    EXPECT_TRUE(d.LocalRetirada().IsEmpty());
    EXPECT_TRUE(d.LocalEntrega().IsEmpty());

    auto& inf = d.InformacoesAdicionais();
    EXPECT_TRUE(m.texto(inf, "OBS").isEmpty());
    EXPECT_EQ(inf.FieldByName("LinhasOBS").AsInteger(), 0);
}

// The document is changed step by step and loaded again, so each block below relies on the
// settings of the one before.
TEST(DadosDocumento, NFeLayout310) {
    Modulo m;
    m.danfe.ImprimeNomeFantasia = true;
    const auto nfe = lerNFe("2017nfe_antiga_v310.xml");
    m.carregar(*nfe);
    TRUVeNFeFRClass& d = *m.dados;

    // The wording for freight code 1 depends on the layout version: this text is for 3.10, and the
    // same code reads differently once Versao is set to 4.00 below.
    EXPECT_EQ(m.texto(d.Transportador(), "ModFrete"), QStringLiteral("1 - DEST/REM"));
    EXPECT_EQ(m.texto(d.Transportador(), "XNome"), QStringLiteral("retira"));
    ASSERT_EQ(d.Fatura().RecordCount(), 1);
    EXPECT_EQ(d.Fatura().FieldByName("iForma").AsInteger(), 1);
    EXPECT_EQ(m.texto(d.Fatura(), "Pagamento"), QStringLiteral("PAGAMENTO A PRAZO"));
    // Handled as text, so the leading zeros stay.
    EXPECT_EQ(m.texto(d.Fatura(), "nFat"), QStringLiteral("000030"));
    EXPECT_DOUBLE_EQ(d.Fatura().FieldByName("vLiq").AsFloat(), 19466.30);

    // With ImprimeNomeFantasia on, XNome carries the trade name in place of the registered one.
    EXPECT_EQ(m.texto(d.Emitente(), "XNome"), QStringLiteral("FIMATEC"));
    EXPECT_EQ(m.texto(d.Emitente(), "XMun"), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(m.texto(d.Emitente(), "DESCR_CST"), QStringLiteral("CST"));
    EXPECT_EQ(m.texto(d.Emitente(), "Fone"), QStringLiteral("(11)2067-7300"));
    EXPECT_EQ(m.texto(d.Identificacao(), "IndPag"), QStringLiteral("1"));

    ASSERT_EQ(d.Volumes().RecordCount(), 1);
    EXPECT_DOUBLE_EQ(d.Volumes().FieldByName("QVol").AsFloat(), 24);
    EXPECT_DOUBLE_EQ(d.Volumes().FieldByName("PesoB").AsFloat(), 399.55);

    auto& inf = d.InformacoesAdicionais();
    EXPECT_EQ(inf.FieldByName("LinhasOBS").AsInteger(), 1);
    EXPECT_TRUE(m.texto(inf, "OBS").startsWith(QStringLiteral("SAIDA COM SUSPENSAO DO IPI")));
    // Each line of the notes is closed by CR LF, the last one included, so LinhasOBS is 1 for this
    // text.
    EXPECT_TRUE(m.texto(inf, "OBS").endsWith(QStringLiteral("\r\n")));

    // The same document paid in cash on the old layout; without an invoice number the row still stands.
    nfe->Ide.indPag = TDFeIndicadorPagamento::ipVista;
    nfe->Cobr.Fat.nFat.clear();
    m.carregar(*nfe);
    ASSERT_EQ(d.Fatura().RecordCount(), 1);
    EXPECT_EQ(m.texto(d.Fatura(), "Pagamento"), QStringLiteral("PAGAMENTO À VISTA"));
    // The row exists for the payment heading alone, with the number null and not an empty text.
    EXPECT_TRUE(d.Fatura().FieldByName("nFat").IsNull());
    // "Other" payments and layout 4.00 show no invoice without its number.
    nfe->Ide.indPag = TDFeIndicadorPagamento::ipOutras;
    m.carregar(*nfe);
    EXPECT_TRUE(d.Fatura().IsEmpty());
    nfe->Ide.indPag = TDFeIndicadorPagamento::ipPrazo;
    // Only the version changes here; payment on term would still give a row without a number on
    // 3.10.
    nfe->infNFe.Versao = 4.00;
    m.carregar(*nfe);
    EXPECT_TRUE(d.Fatura().IsEmpty());
    EXPECT_EQ(m.texto(d.Transportador(), "ModFrete"), QStringLiteral("1 - DESTINATARIO"));
    m.danfe.ExibeCampoFatura = false;
    m.danfe.ExibeCampoDuplicata = false;
    // The number is put back so that the missing row can be put down to the switch and not to the
    // empty number.
    nfe->Cobr.Fat.nFat = QStringLiteral("1");
    m.carregar(*nfe);
    EXPECT_TRUE(d.Fatura().IsEmpty());
    EXPECT_TRUE(d.Duplicatas().IsEmpty());
}

TEST(DadosDocumento, ContingenciaSVCANAbreAsInformacoesAdicionais) {
    Modulo m;
    const auto nfe = lerNFe("nfe_layout4_contingencia_sem_assinatura.xml");
    m.carregar(*nfe);
    // The notice with the entry time and the reason comes first, in bold tags that belong to the
    // text itself.
    const QString obs = m.texto(m.dados->InformacoesAdicionais(), "OBS");
    EXPECT_TRUE(obs.startsWith(QStringLiteral("<b>CONTINGÊNCIA SVC-AN Entrada em contingência em: 11/06/2024 "
                                              "23:30:41 com justificativa: Teste de uso "
                                              "da classe em contingência.</b>\r\n")))
        << obs.toStdString();
    // The notice of the contingency closes the text, each line ended by CR LF.
    EXPECT_TRUE(obs.endsWith(
        QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS\r\n")))
        << obs.toStdString();
    // "|" serves as the break mark while the text is put together, so none may be left once the
    // lines are split.
    EXPECT_FALSE(obs.contains(QStringLiteral("|")));
    EXPECT_EQ(m.texto(m.dados->Parametros(), "Contingencia_Valor"),
              QStringLiteral("NFe sem Autorização de Uso da SEFAZ"));

    // Only the emission type changes; it selects the name of the contingency service at the start
    // of the notice.
    nfe->Ide.tpEmis = TRUVeTipoEmissao::teSVCRS;
    m.carregar(*nfe);
    EXPECT_TRUE(m.texto(m.dados->InformacoesAdicionais(), "OBS")
                    .startsWith(QStringLiteral("<b>CONTINGÊNCIA SVC-RS ")));
}

TEST(DadosDocumento, NFCeComQrCode) {
    Modulo m;
    // The payment block is off by default, so it has to be asked for before its rows can be
    // checked.
    m.danfe.ExibeCampoDePagamento = TDFeInformacoesDePagamento::eipQuadro;
    m.danfe.ImprimeTributos = TDFeTributos::trbNenhum;
    const auto nfce = lerNFe("nfce_com_qrcode.xml");
    m.carregar(*nfce);
    TRUVeNFeFRClass& d = *m.dados;

    auto& id = d.Identificacao();
    EXPECT_EQ(m.texto(id, "Mod_"), QStringLiteral("65"));
    // The consumer document shows date and time of issue, where model 55 shows just the date.
    EXPECT_EQ(m.texto(id, "DEmi"), QStringLiteral("01/10/2018 07:28:14"));
    EXPECT_EQ(m.texto(id, "URL"), QStringLiteral("http://hinternet.sefaz.ba.gov.br/nfce/consulta"));
    // Three conditions add up here: contingency emission, no protocol yet and the homologation
    // environment. Removing them below empties the message.
    EXPECT_EQ(m.texto(id, "MensagemFiscal"),
              QStringLiteral("EMITIDA EM CONTINGÊNCIA\r\nPendente de autorização\r\n\r\n"
                             "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    EXPECT_TRUE(id.FieldByName("xPed").IsNull());
    EXPECT_EQ(m.texto(d.Destinatario(), "Consumidor"), QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO"));
    EXPECT_EQ(m.texto(d.Emitente(), "Fone"), QStringLiteral("(29)3688-2500"));
    // The consumer document carries its total of taxes whatever the DANFE's setting.
    EXPECT_DOUBLE_EQ(d.CalculoImposto().FieldByName("VTotTrib").AsFloat(), 35.75);

    ASSERT_EQ(d.Pagamento().RecordCount(), 1);
    // Expected by way of the conversion function, so the check covers the choice of payment form
    // and not its wording.
    EXPECT_EQ(m.texto(d.Pagamento(), "tPag"),
              FormaPagamentoToDescricao(TDFeFormaPagamento::fpCartaoDebito, {}));
    EXPECT_EQ(m.texto(d.Pagamento(), "CNPJ"), QStringLiteral("00.000.000/0000-00"));

    // Authorised, in production: no fiscal message.
    nfce->procNFe().nProt = QStringLiteral("129180000000001");
    nfce->Ide.tpAmb = TRUVeTipoAmbiente::taProducao;
    nfce->pag.vTroco = Currency(2.5);
    m.carregar(*nfce);
    // id was taken before the second load and is still used: a load refills the same table object.
    EXPECT_TRUE(m.texto(id, "MensagemFiscal").isEmpty());
    // Change to give back adds a row of its own after the payments, so one payment makes two rows.
    ASSERT_EQ(d.Pagamento().RecordCount(), 2);
    // Moves the cursor to the change row, since fields are read from the current record.
    d.Pagamento().Last();
    EXPECT_EQ(m.texto(d.Pagamento(), "tPag"), QStringLiteral("Troco R$"));
    EXPECT_DOUBLE_EQ(d.Pagamento().FieldByName("vPag").AsFloat(), 2.5);
    EXPECT_DOUBLE_EQ(d.CalculoImposto().FieldByName("vTotPago").AsFloat(), 152.5);
}

TEST(DadosDocumento, ConsumidorIdentificadoOuEstrangeiro) {
    Modulo m;
    const auto nfce = lerNFe("nfce_com_qrcode.xml");
    TDest& dest = nfce->Dest;
    dest.xNome = QStringLiteral("MARIA DA SILVA");
    dest.EnderDest.xLgr = QStringLiteral("RUA A");
    dest.EnderDest.nro = QStringLiteral("10");
    dest.EnderDest.xBairro = QStringLiteral("CENTRO");
    dest.EnderDest.xMun = QStringLiteral("Várzea Grande");
    dest.EnderDest.UF = QStringLiteral("MT");

    // Eleven digits make it a CPF, which decides the label and the mask in the consumer line.
    dest.CNPJCPF = QStringLiteral("12345678909");
    m.carregar(*nfce);
    EXPECT_EQ(m.texto(m.dados->Destinatario(), "Consumidor"),
              QStringLiteral(
                  "CONSUMIDOR CPF: 123.456.789-09 MARIA DA SILVA\rRUA A, 10\rCENTRO - VARZEA GRANDE/MT"));

    // Must be empty for the foreign document to be used; CNPJCPF then shows idEstrangeiro
    // unmasked.
    dest.CNPJCPF.clear();
    dest.idEstrangeiro = QStringLiteral("AB1234567");
    // An empty address has to remove its lines together with their CRs and commas, leaving just
    // the identification.
    dest.EnderDest = TEnderDest();
    m.carregar(*nfce);
    EXPECT_EQ(m.texto(m.dados->Destinatario(), "CNPJCPF"), QStringLiteral("AB1234567"));
    EXPECT_EQ(m.texto(m.dados->Destinatario(), "Consumidor"),
              QStringLiteral("ESTRANGEIRO: AB1234567 MARIA DA SILVA"));
}

TEST(DadosDocumento, TributosECortesDeTamanho) {
    Modulo m;
    const auto nfe = lerNFe("nfe_layout4_com_prot.xml");
    // Against a total of 500 this makes the 10% expected in VTribPerc.
    nfe->Total.ICMSTot.vTotTrib = Currency(50.0);
    m.danfe.ImprimeTributos = TDFeTributos::trbSeparadamente;
    m.danfe.FonteTributos = QStringLiteral("IBPT");
    // Longer than the field: 80 characters go in and the first 60 are expected.
    nfe->Ide.natOp = QString(80, u'N');
    // Any pickup data makes the LocalRetirada row appear; the same document without it leaves that
    // dataset empty.
    nfe->Retirada.xLgr = QStringLiteral("RUA DA RETIRADA");
    nfe->Retirada.CNPJCPF = QStringLiteral("12345678909");
    nfe->Retirada.xMun = QStringLiteral("Santa Bárbara d'Oeste");
    m.carregar(*nfe);
    auto& calc = m.dados->CalculoImposto();
    // Shown separately, the taxes appear as a percentage with their source, and the amount field
    // stays null so they aren't printed twice.
    EXPECT_TRUE(calc.FieldByName("VTotTrib").IsNull());
    EXPECT_DOUBLE_EQ(calc.FieldByName("VTribPerc").AsFloat(), 10.0);
    EXPECT_EQ(m.texto(calc, "VTribFonte"), QStringLiteral("(Fonte: IBPT)"));
    EXPECT_EQ(m.texto(m.dados->Identificacao(), "NatOp"), QString(60, u'N'));
    ASSERT_EQ(m.dados->LocalRetirada().RecordCount(), 1);
    EXPECT_EQ(m.texto(m.dados->LocalRetirada(), "CNPJ"), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(m.texto(m.dados->LocalRetirada(), "XMun"), QStringLiteral("SANTA BARBARA D'OESTE"));
    EXPECT_TRUE(m.dados->LocalRetirada().FieldByName("CPais").IsNull());

    m.danfe.ImprimeTributos = TDFeTributos::trbNormal;
    m.danfe.FormatarNumeroDocumento = false;
    m.carregar(*nfe);
    EXPECT_DOUBLE_EQ(calc.FieldByName("VTotTrib").AsFloat(), 50.0);
    // Unformatted, the number loses both its dots and its leading zeros.
    EXPECT_EQ(m.texto(m.dados->Identificacao(), "NNF"), QStringLiteral("26"));
}

TEST(DadosDocumento, ContratoDosDatasets) {
    Modulo m;
    for (const QString& nome : TRUVeNFeFRClass::NomesDatasets())
        ASSERT_NE(m.dados->Dataset(nome), nullptr) << nome.toStdString();
    // Names are matched without regard to case, and the lookup returns the live table, so the
    // addresses are equal. An unknown name gives null, not an exception.
    EXPECT_EQ(m.dados->Dataset(QStringLiteral("parametros")), &m.dados->Parametros());
    EXPECT_EQ(m.dados->Dataset(QStringLiteral("Outro")), nullptr);
    // The layouts read the sizes from the definitions.
    EXPECT_EQ(m.dados->Emitente().FieldInfo(QStringLiteral("Fone")).size, 17);
    EXPECT_EQ(m.dados->InformacoesAdicionais().FieldInfo(QStringLiteral("OBS")).size, 6900);
    // The type has to be a real date and time, because the tests and layouts read it with its
    // offset and not as text.
    EXPECT_EQ(m.dados->Parametros().FieldInfo(QStringLiteral("dhRecbto")).type, QMetaType::QDateTime);
}

TEST(DadosDocumento, EnderecoDeConsultaDaNFCeSemUrlChave) {
    Modulo m;
    TRUVeNFe componente;
    // Linked so that the consultation address can be resolved when the document brings none.
    componente.SetDANFE(&m.danfe);
    const auto nfce = lerNFe("nfce_com_qrcode.xml");
    // Takes away the document's own address, leaving state and environment to decide.
    nfce->infNFeSupl.urlChave.clear();
    m.carregar(*nfce);
    // The homologation page of Bahia, the document's state.
    EXPECT_EQ(m.texto(m.dados->Identificacao(), "URL"),
              QStringLiteral("http://hinternet.sefaz.ba.gov.br/nfce/consulta"));
    // The environment alone selects between the two pages of the same state.
    nfce->Ide.tpAmb = TRUVeTipoAmbiente::taProducao;
    m.carregar(*nfce);
    EXPECT_EQ(m.texto(m.dados->Identificacao(), "URL"),
              QStringLiteral("http://www.sefaz.ba.gov.br/nfce/consulta"));
    componente.SetDANFE(nullptr);
}

TEST(DadosDocumento, QuebraDeLinhaDoComponente) {
    Modulo m;
    TRUVeNFe componente;
    componente.SetDANFE(&m.danfe);
    const auto nfe = lerNFe("2017nfe_antiga_v310.xml");
    // Cleared so that OBS holds nothing but the text set on the next line.
    nfe->InfAdic.infAdFisco.clear();
    nfe->InfAdic.infCpl = QStringLiteral("PEDIDO 14972;ENTREGA NO CAIS|3");
    nfe->Det[0]->Prod.xProd = QStringLiteral("TECIDO;AZUL");
    // Read during the load, so it must be set before carregar(). With ";" as the break mark, "|"
    // is an ordinary character and stays.
    componente.Configuracoes().WebServices().QuebradeLinha = QStringLiteral(";");
    m.carregar(*nfe);
    EXPECT_EQ(m.texto(m.dados->InformacoesAdicionais(), "OBS"),
              QStringLiteral("PEDIDO 14972\r\nENTREGA NO CAIS|3\r\n"));
    // The same mark gives a lone CR in the item description and CR LF in the notes.
    EXPECT_EQ(m.texto(m.dados->DadosProdutos(), "XProd"), QStringLiteral("TECIDO\rAZUL"));
    // No line-break character: the texts stay whole.
    componente.Configuracoes().WebServices().QuebradeLinha.clear();
    m.carregar(*nfe);
    // The closing CR LF is added to the line itself and doesn't depend on the break mark.
    EXPECT_EQ(m.texto(m.dados->InformacoesAdicionais(), "OBS"),
              QStringLiteral("PEDIDO 14972;ENTREGA NO CAIS|3\r\n"));
    EXPECT_EQ(m.texto(m.dados->DadosProdutos(), "XProd"), QStringLiteral("TECIDO;AZUL"));
    componente.SetDANFE(nullptr);
}
