/*
 * Builds sample notes that the INI tests turn into text and read back. preencherRps fills the
 * header, the parties, the service with its values, the lists and the tax-reform groups, taking
 * dates from dh and its TEndereco addresses from preencherEndereco. It also sets the form to RPS,
 * so a test that wants the issued form has to change tpXML afterwards. preencherItens appends
 * service items to the same note, which makes the writer put item sections where Servico and
 * Valores would stand. Both functions append to the note's lists, so they expect a new note: a
 * second call would double the entries.
 */
#pragma once

// A note with every field that the RPS form both writes and reads set to a value other than a new note's,
// so that a key the writer drops or the reader skips shows in a round trip. Fields the form only writes stay
// as a new note has them.

#include "fiscal/nfse/nfse_class.h"

#include <QDateTime>

namespace talvex::nfse::teste {

using namespace RUVeNFSeXConversao;

// Local time, with omitted parts meaning midnight: dh(2026, 3, 1) is 1 March 2026 00:00:00. An
// impossible day or month raises nothing here and gives an invalid QDateTime, so callers must pass
// real dates.
inline QDateTime dh(int a, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(a, m, d), QTime(h, mi, s));
}

// Sets the whole address, thirteen fields, and only the street depends on base: "Tomador" gives
// "Tomador das Flores". A section that picked up another party's address therefore shows by its
// street. Callers then blank the fields that their own section does not carry both ways.
inline void preencherEndereco(TEndereco& e, const QString& base) {
    e.TipoLogradouro = QStringLiteral("Rua");
    e.Endereco = base + QStringLiteral(" das Flores");
    e.Numero = QStringLiteral("10");
    e.Complemento = QStringLiteral("sala 2");
    // Accented letters take more than one byte in UTF-8, so a wrong encoding step between the text
    // and the reader changes this value. The round-trip test compares the provider's district with
    // it directly.
    e.Bairro = QStringLiteral("Centro Histórico");
    e.CodigoMunicipio = QStringLiteral("3550308");
    e.UF = QStringLiteral("SP");
    e.CEP = QStringLiteral("01001000");
    e.xMunicipio = QStringLiteral("São Paulo");
    e.CodigoPais = 1058;
    e.xPais = QStringLiteral("Brasil");
    e.PontoReferencia = QStringLiteral("Perto da praça");
    e.TipoBairro = QStringLiteral("Bairro");
}

// The sections every RPS carries, the optional ones, the lists and the tax-reform groups; the service data
// in Servico and Valores (no items).
inline void preencherRps(TNFSe& n) {
    // Chooses the form the writer produces. The round trip depends on it, because the base reading
    // turns the issued form down.
    n.tpXML = TtpXML::txmlRPS;
    TIdentificacaoRps& id = n.IdentificacaoRps;
    id.Numero = QStringLiteral("123");
    id.Serie = QStringLiteral("A1");
    id.Tipo = TTipoRPS::trCupom;
    n.DataEmissaoRps = dh(2026, 3, 15, 10, 20, 30);
    n.Competencia = dh(2026, 3, 1);
    n.verAplic = QStringLiteral("Talvex 1.0");
    n.SituacaoTrib = TSituacaoTrib::tsIsenta;
    n.Producao = TnfseSimNao::snNao;
    n.StatusRps = TStatusRPS::srCancelado;
    // The line break is the point of this value. A provider without a line-break string of its own
    // carries it as \x0D\x0A inside one line, another one as its own mark, and the reader has to
    // bring back CR LF in both cases.
    n.OutrasInformacoes = QStringLiteral("linha 1\r\nlinha 2");
    n.TipoTributacaoRPS = TTipoTributacaoRPS::ttTribforaMun;
    n.TipoRecolhimento = QStringLiteral("A");
    n.SeriePrestacao = QStringLiteral("99");
    n.IdentificacaoRemessa = QStringLiteral("REM-1");
    n.Vencimento = dh(2026, 4, 10);
    n.DataPagamento = dh(2026, 4, 11);
    n.dhRecebimento = dh(2026, 4, 12, 8, 0, 1);
    n.NaturezaOperacao = TnfseNaturezaOperacao::no3;
    // Six different figures, so that a percentage read into an amount, or a municipal figure into
    // a state one, changes the text. All of them are exact in binary, which keeps rounding out of
    // the comparison.
    n.PercentualCargaTributaria = 1.5;
    n.ValorCargaTributaria = 2.25;
    n.PercentualCargaTributariaMunicipal = 3.125;
    n.ValorCargaTributariaMunicipal = 4;
    n.PercentualCargaTributariaEstadual = 5.5;
    n.ValorCargaTributariaEstadual = 6.75;
    n.RegRec = TRegRec::regCancelado;
    n.FrmRec = TFrmRec::frmRetidoNaFonte;
    n.InformacoesComplementares = QStringLiteral("Informações ao fisco");
    n.Situacao = 3;
    n.EqptoRecibo = QStringLiteral("EQ-7");
    n.TipoNota = 2;
    n.SiglaUF = QStringLiteral("SP");
    n.EspecieDocumento = 4;
    n.SerieTalonario = 5;
    n.FormaPagamento = 6;
    n.NumeroParcelas = 2;
    n.id_sis_legado = 77;
    n.DeducaoMateriais = TnfseSimNao::snNao;

    // The number differs from the note's own 123 while the series is the same, so mixing up the
    // two identifications shows in the number and in the type.
    n.RpsSubstituido.Numero = QStringLiteral("120");
    n.RpsSubstituido.Serie = QStringLiteral("A1");
    n.RpsSubstituido.Tipo = TTipoRPS::trNFConjugada;

    TDadosPrestador& p = n.Prestador;
    p.IdentificacaoPrestador.Tipo = TTipoPessoa::tpPJdoMunicipio;
    p.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195");
    p.IdentificacaoPrestador.InscricaoMunicipal = QStringLiteral("IM-1");
    p.IdentificacaoPrestador.InscricaoEstadual = QStringLiteral("IE-1");
    p.IdentificacaoPrestador.Nif = QStringLiteral("NIF-1");
    // Built from the ordinal, like other enums below. Reordering or inserting enumerators changes
    // which one this is without a compile error, and the customer uses 2 so that the two parties
    // stay apart.
    p.IdentificacaoPrestador.cNaoNIF = TNaoNIF(1);
    p.IdentificacaoPrestador.CAEPF = QStringLiteral("CAEPF-1");
    p.RazaoSocial = QStringLiteral("Prestadora de Serviços Ltda");
    p.NomeFantasia = QStringLiteral("Prestadora");
    preencherEndereco(p.Endereco, QStringLiteral("Prestador"));
    p.Endereco.PontoReferencia.clear(); // not part of the provider's section
    p.Endereco.TipoBairro.clear();
    // Has to agree with the UF "SP" from preencherEndereco: the reader's number for the state
    // follows the UF, and a UF it does not know gives 0. Changing one without the other breaks the
    // round trip.
    p.cUF = 35;
    p.Contato.DDD = QStringLiteral("11");
    p.Contato.Telefone = QStringLiteral("55551234");
    p.Contato.Email = QStringLiteral("prestador@exemplo.com.br");
    p.Contato.xSite = QStringLiteral("www.exemplo.com.br");
    n.OptanteSN = TOptanteSN::osnOptanteMEEPP;
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    n.OptanteMEISimei = TnfseSimNao::snSim;
    n.RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisSN;
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao(3);
    // Year, month, day, hour, minute and second all differ, so parts swapped in writing or reading
    // give another moment.
    n.DataOptanteSimplesNacional = dh(2020, 1, 2, 3, 4, 5);
    p.crc = QStringLiteral("CRC-1");
    p.crc_estado = QStringLiteral("SP");
    n.IncentivadorCultural = TnfseSimNao::snSim;
    p.Anexo = QStringLiteral("III");
    p.ValorReceitaBruta = 123456.78;
    p.DataInicioAtividade = dh(2010, 5, 6);

    TDadosTomador& t = n.Tomador;
    t.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJforaMunicipio;
    t.IdentificacaoTomador.CpfCnpj = QStringLiteral("98765432000110");
    t.IdentificacaoTomador.InscricaoMunicipal = QStringLiteral("IM-2");
    t.IdentificacaoTomador.InscricaoEstadual = QStringLiteral("IE-2");
    t.IdentificacaoTomador.Nif = QStringLiteral("NIF-2");
    t.IdentificacaoTomador.cNaoNIF = TNaoNIF(2);
    t.IdentificacaoTomador.CAEPF = QStringLiteral("CAEPF-2");
    t.IdentificacaoTomador.DocEstrangeiro = QStringLiteral("PASS-9");
    // Quotation marks and an ampersand have to pass through as plain characters; a reader that
    // strips quotes or a writer that escapes the ampersand for XML would alter the name.
    t.RazaoSocial = QStringLiteral("Tomador \"Aspas\" & Cia");
    // The blanks at both ends must survive, although INI readers commonly trim values. The
    // round-trip test checks this field by itself.
    t.NomeFantasia = QStringLiteral("  Tomador com brancos  ");
    preencherEndereco(t.Endereco, QStringLiteral("Tomador"));
    t.Endereco.EnderecoInformado = TnfseSimNaoOpc::snoNao;
    t.Contato.TipoTelefone = QStringLiteral("CE");
    t.Contato.DDD = QStringLiteral("21");
    t.Contato.Telefone = QStringLiteral("99998888");
    t.Contato.Email = QStringLiteral("tomador@exemplo.com.br");
    t.AtualizaTomador = TnfseSimNao::snNao;
    t.TomadorExterior = TnfseSimNao::snSim;

    TDadosIntermediario& in = n.Intermediario;
    in.Identificacao.CpfCnpj = QStringLiteral("11222333000181");
    in.Identificacao.InscricaoMunicipal = QStringLiteral("IM-3");
    in.Identificacao.Nif = QStringLiteral("NIF-3");
    in.Identificacao.cNaoNIF = TNaoNIF(1);
    in.Identificacao.CAEPF = QStringLiteral("CAEPF-3");
    in.RazaoSocial = QStringLiteral("Intermediária S.A.");
    preencherEndereco(in.Endereco, QStringLiteral("Intermediário"));
    in.Endereco.xPais.clear(); // written, not read
    // preencherEndereco filled these too, so they are emptied again. A field that is written and
    // not read would stand in the first text and be missing from the second, and the two would no
    // longer be equal.
    in.Endereco.TipoLogradouro.clear();
    in.Endereco.PontoReferencia.clear();
    in.Endereco.TipoBairro.clear();
    in.Contato.Telefone = QStringLiteral("33334444");
    in.Contato.Email = QStringLiteral("inter@exemplo.com.br");
    // Not every provider has a code for this value. The round-trip test asks the provider first
    // and puts stRetencao in its place, here and in the service values, when the code comes back
    // empty.
    in.IssRetido = TnfseSituacaoTributaria::stSubstituicao;

    TComExterior& ce = n.Servico.comExt;
    ce.mdPrestacao = TmdPrestacao(2);
    ce.vincPrest = TvincPrest(1);
    ce.tpMoeda = 220;
    ce.vServMoeda = 99.9;
    ce.mecAFComexP = TmecAFComexP(2);
    ce.mecAFComexT = TmecAFComexT(2);
    ce.movTempBens = TMovTempBens(2);
    ce.nDI = QStringLiteral("DI-1");
    ce.nRE = QStringLiteral("RE-1");
    ce.mdic = 1;

    TDadosConstrucaoCivil& cc = n.ConstrucaoCivil;
    cc.CodigoObra = QStringLiteral("OBRA-1");
    cc.Art = QStringLiteral("ART-1");
    cc.nCei = QStringLiteral("CEI-1");
    cc.nProj = QStringLiteral("PROJ-1");
    cc.nMatri = QStringLiteral("MATRI-1");
    cc.nNumeroEncapsulamento = QStringLiteral("ENC-1");
    cc.inscImobFisc = QStringLiteral("IMOB-1");
    cc.Cib = 12345678;
    cc.infobrasopcao = 2;
    preencherEndereco(cc.Endereco, QStringLiteral("Obra"));
    // The works address carries fewer fields than the helper sets, so the rest go back to blank.
    // CodigoPais is a number, hence the zero in place of clear().
    cc.Endereco.TipoLogradouro.clear();
    cc.Endereco.CodigoPais = 0;
    cc.Endereco.xPais.clear();
    cc.Endereco.PontoReferencia.clear();
    cc.Endereco.TipoBairro.clear();

    TEvento& ev = n.Servico.Evento;
    ev.xNome = QStringLiteral("Feira");
    ev.dtIni = dh(2026, 5, 1);
    ev.dtFim = dh(2026, 5, 3);
    ev.idAtvEvt = QStringLiteral("EVT-1");
    ev.infoatividadeeventoopcao = 1;
    preencherEndereco(ev.Endereco, QStringLiteral("Evento"));
    // The same five fields are blanked as for the works address.
    ev.Endereco.TipoLogradouro.clear();
    ev.Endereco.CodigoPais = 0;
    ev.Endereco.xPais.clear();
    ev.Endereco.PontoReferencia.clear();
    ev.Endereco.TipoBairro.clear();

    TValores& v = n.Servico.Valores;
    // This group has to be filled before the service values further down, which copy its base and
    // its two rates.
    TtribFed& tf = v.tribFed;
    tf.CST = TCST(2);
    tf.vBCPisCofins = 80;
    tf.pAliqPis = 0.65;
    tf.pAliqCofins = 3;
    // The amounts follow from base and rates: 80 at 0.65% is 0.52, and 80 at 3% is 2.4.
    tf.vPis = 0.52;
    tf.vCofins = 2.4;
    tf.tpRetPisCofins = TtpRetPisCofins(1);
    tf.vRetCP = 1.1;
    tf.vRetIRRF = 1.5;
    tf.vRetCSLL = 1;
    tf.vBCPIRRF = 70;
    tf.vBCCSLL = 71;
    tf.vBCPCP = 72;
    TtotTrib& tt = v.totTrib;
    // Three amounts and three percentages for the same three levels of government, all different,
    // so that neither a wrong level nor a wrong kind can pass unnoticed.
    tt.vTotTribFed = 10.1;
    tt.vTotTribEst = 10.2;
    tt.vTotTribMun = 10.3;
    tt.pTotTribFed = 1.1;
    tt.pTotTribEst = 1.2;
    tt.pTotTribMun = 1.3;

    // Two entries in each list, because one alone would not show a reader that stops after the
    // first section or a writer that repeats the same index. New() appends an entry and returns a
    // pointer to it, so the references fill the list's own entries and nothing here has to be
    // released.
    for (int i = 1; i <= 2; ++i) {
        TDeducaoCollectionItem& d = *n.Servico.Deducao.New();
        d.TipoDeducao = TTipoDeducao::tdValor;
        // The index becomes the last of 14 digits: 44444555550001 for the first entry,
        // 44444555550002 for the second.
        d.CpfCnpjReferencia = QStringLiteral("4444455555000%1").arg(i);
        d.NumeroNFReferencia = QStringLiteral("NF-%1").arg(i);
        d.ValorTotalReferencia = 100 * i;
        d.PercentualDeduzir = 10;
        // Has to stay filled: the reader ends the list of deductions at the first one whose
        // ValorDeduzir is empty.
        d.ValorDeduzir = 10 * i;
        d.DeducaoPor = TDeducaoPor::dpValor;
        TImpostoCollectionItem& imp = *n.Servico.Imposto.New();
        imp.Codigo = i;
        imp.Descricao = QStringLiteral("Imposto %1").arg(i);
        imp.Aliquota = 2.5 * i;
        imp.Valor = 3.75 * i;
        TDespesaCollectionItem& de = *n.Despesa.New();
        de.nItemDesp = QString::number(i);
        de.xDesp = QStringLiteral("Despesa %1").arg(i);
        de.dDesp = dh(2026, 3, i, 9, 30);
        de.vDesp = 12.5 * i;
        TGenericosCollectionItem& g = *n.Genericos.New();
        g.Titulo = QStringLiteral("Título %1").arg(i);
        g.Descricao = QStringLiteral("Valor %1").arg(i);
        TQuartoCollectionItem& q = *n.Quartos.New();
        q.CodigoInternoQuarto = 100 + i;
        q.QtdHospedes = i + 1;
        // Check-in at 14:00 on 11 March for the first room and on 12 March for the second.
        q.CheckIn = dh(2026, 3, 10 + i, 14);
        q.QtdDiarias = 3;
        q.ValorDiaria = 250.5;
        TParcelasCollectionItem& pa = *n.CondicaoPagamento.Parcelas.New();
        pa.Parcela = QString::number(i);
        // The month moves with the index: 10 May, then 10 June. More than eight entries would go
        // past December and give invalid dates.
        pa.DataVencimento = dh(2026, 4 + i, 10);
        pa.Valor = 50.25;
        pa.Condicao = TnfseCondicaoPagamento::cpAPrazo;
    }

    TDadosTransportadora& tr = n.Transportadora;
    tr.xNomeTrans = QStringLiteral("Transportes Ltda");
    tr.xCpfCnpjTrans = QStringLiteral("55666777000199");
    tr.xInscEstTrans = QStringLiteral("IE-T");
    tr.xPlacaTrans = QStringLiteral("ABC1D23");
    tr.xEndTrans = QStringLiteral("Rodovia 1");
    tr.cMunTrans = 3550308;
    tr.xMunTrans = QStringLiteral("São Paulo");
    tr.xUFTrans = QStringLiteral("SP");
    tr.xPaisTrans = QStringLiteral("Brasil");
    tr.vTipoFreteTrans = TnfseFrete(1);

    TCondicaoPagamento& cp = n.CondicaoPagamento;
    // Matches the two instalments added in the loop. The condition below differs from the
    // instalments' cpAPrazo, so a value taken from the wrong level shows.
    cp.QtdParcela = 2;
    cp.Condicao = TnfseCondicaoPagamento::cpCartaoCredito;
    cp.DataVencimento = dh(2026, 6, 30);
    cp.InstrucaoPagamento = QStringLiteral("Pagar no banco");
    cp.CodigoVencimento = 9;

    TDadosServico& s = n.Servico;
    s.CodigoMunicipio = QStringLiteral("3550308");
    s.CodigoPais = 1058;
    s.ItemListaServico = QStringLiteral("01.07");
    s.xItemListaServico = QStringLiteral("Suporte técnico");
    s.CodigoTributacaoMunicipio = QStringLiteral("010701");
    s.xCodigoTributacaoMunicipio = QStringLiteral("Suporte");
    s.Discriminacao = QStringLiteral("Serviço A\r\nServiço B");
    s.CodigoNBS = QStringLiteral("115022000");
    // Kept under infNFSe and not in Servico, though it describes the service's NBS code; the
    // reader has to put it back there.
    n.infNFSe.xNBS = QStringLiteral("NBS descrita");
    s.CodigoInterContr = QStringLiteral("IC-1");
    s.CodigoCnae = QStringLiteral("6209100");
    s.Descricao = QStringLiteral("Descrição\r\nem duas linhas");
    s.ExigibilidadeISS = TnfseExigibilidadeISS(3);
    s.IdentifNaoExigibilidade = QStringLiteral("NE-1");
    s.MunicipioIncidencia = 3550308;
    s.xMunicipioIncidencia = QStringLiteral("São Paulo");
    s.NumeroProcesso = QStringLiteral("PROC-1");
    s.MunicipioPrestacaoServico = QStringLiteral("São Paulo");
    s.UFPrestacao = QStringLiteral("SP");
    s.ResponsavelRetencao = TnfseResponsavelRetencao::rtIntermediario;
    s.TipoLancamento = TTipoLancamento(1);
    s.ValorTotalRecebido = 200;
    s.Operacao = TOperacao(2);
    s.Tributacao = TTributacao::ttTributavel;
    s.CFPS = QStringLiteral("9201");
    preencherEndereco(s.Endereco, QStringLiteral("Local"));
    // The place of service blanks the municipality code as well, but keeps the country's name,
    // unlike the works and event addresses.
    s.Endereco.TipoLogradouro.clear();
    s.Endereco.CodigoMunicipio.clear();
    s.Endereco.CodigoPais = 0;
    s.Endereco.PontoReferencia.clear();
    s.Endereco.TipoBairro.clear();
    s.ValorCargaTributaria = 7.5;
    s.PercentualCargaTributaria = 8.25;
    s.FonteCargaTributaria = QStringLiteral("IBPT");
    s.LocalPrestacao = TLocalPrestacao(1);
    s.PrestadoEmViasPublicas = true;
    s.InfAdicional = QStringLiteral("Adicional");
    s.xFormaPagamento = QStringLiteral("Boleto");
    s.cClassTrib = QStringLiteral("000001");
    s.INDOP = QStringLiteral("100301");

    // A running figure gives each of the 34 fields its own value: ValorRecebido 2.25,
    // ValorServicos 3.5, and so on up to totalAproxTrib at 43.5. Two swapped keys therefore change
    // the text, and steps of 1.25 are exact in binary. A field added in the middle shifts the
    // values after it.
    double x = 1;
    for (DecimalExato* d : {&v.ValorRecebido,
                            &v.ValorServicos,
                            &v.DescontoIncondicionado,
                            &v.DescontoCondicionado,
                            &v.AliquotaDeducoes,
                            &v.ValorDeducoes,
                            &v.ValorPis,
                            &v.ValorCofins,
                            &v.ValorInss,
                            &v.AliquotaInss,
                            &v.ValorIr,
                            &v.AliquotaIr,
                            &v.ValorCsll,
                            &v.AliquotaCsll,
                            &v.AliquotaCpp,
                            &v.ValorCpp,
                            &v.valorOutrasRetencoes,
                            &v.OutrasRetencoes,
                            &v.OutrosDescontos,
                            &v.ValorRepasse,
                            &v.BaseCalculo,
                            &v.Aliquota,
                            &v.AliquotaSN,
                            &v.ValorIss,
                            &v.ValorIssRetido,
                            &v.ValorLiquidoNfse,
                            &v.ValorTotalNotaFiscal,
                            &v.ValorTotalTributos,
                            &v.IrrfIndenizacao,
                            &v.RetencoesFederais,
                            &v.ValorIPI,
                            &v.ValorInicialCobrado,
                            &v.ValorFinalCobrado,
                            &v.totalAproxTrib})
        *d = (x += 1.25);
    // The federal group's base and rates are also the values' own.
    v.BaseCalculoPisCofins = tf.vBCPisCofins;
    // These rates are left out of the running list because they must equal the federal group's;
    // figures of their own would not agree after a reading.
    v.AliquotaPis = tf.pAliqPis;
    v.AliquotaCofins = tf.pAliqCofins;
    v.JustificativaDeducao = QStringLiteral("Materiais");
    v.DescricaoOutrasRetencoes = QStringLiteral("Outras");
    // One chained assignment gives all six flags the same value, so it shows a dropped flag but
    // not two that are swapped.
    v.RetidoPis = v.RetidoCofins = v.RetidoInss = v.RetidoIr = v.RetidoCsll = v.RetidoCpp =
        TnfseSimNao::snNao;
    v.IssRetido = TnfseSituacaoTributaria::stSubstituicao;

    // Any content in this group can bring the IBSCBSDPS section into the text; the writer leaves
    // it out for a note where the group is untouched.
    TIBSCBSDPS& g = n.IBSCBS;
    g.indFinal = TindFinal::ifNao;
    g.cIndOp = QStringLiteral("100301");
    g.tpOper = TtpOperGovNFSe(2);
    g.tpEnteGov = TtpEnteGov(1);
    g.indDest = TindDest::idTomadorAdquirenteIguais;
    g.gRefNFSe.New()->refNFSe = QStringLiteral("35503082212345678000195000000000012326034567890123");
    g.gRefNFSe.New()->refNFSe = QStringLiteral("35503082212345678000195000000000012426034567890124");
    TDadosdaPessoa& d = g.dest;
    // The Destinatario section is written when there is a CNPJ/CPF or a NIF. With neither, the
    // name and address below would not reach the text.
    d.CNPJCPF = QStringLiteral("22333444000155");
    d.NIF = QStringLiteral("NIF-D");
    d.cNaoNIF = TNaoNIF(2);
    d.xNome = QStringLiteral("Destinatário");
    // The national and the foreign part are both filled, so that the keys of both are tried in one
    // pass.
    d.ender.endNac.cMun = 3304557;
    d.ender.endNac.CEP = QStringLiteral("20040002");
    d.ender.endExt.cPais = 105;
    d.ender.endExt.xCidade = QStringLiteral("Rio");
    d.ender.UF = QStringLiteral("RJ");
    d.ender.xLgr = QStringLiteral("Av. Rio Branco");
    d.ender.nro = QStringLiteral("1");
    d.ender.xCpl = QStringLiteral("andar 2");
    d.ender.xBairro = QStringLiteral("Centro");
    d.fone = QStringLiteral("2122223333");
    d.email = QStringLiteral("dest@exemplo.com.br");
    d.IM = QStringLiteral("IM-D");
    d.IE = QStringLiteral("IE-D");
    d.xPais = QStringLiteral("Brasil");
    d.TipoServico = QStringLiteral("TS");
    TDadosimovel& im = g.imovel;
    im.inscImobFisc = QStringLiteral("IMOB-9");
    im.cCIB = QStringLiteral("CIB12345");
    im.ender.CEP = QStringLiteral("01002000");
    im.ender.xLgr = QStringLiteral("Rua do Imóvel");
    im.ender.nro = QStringLiteral("5");
    im.ender.xCpl = QStringLiteral("casa");
    im.ender.xBairro = QStringLiteral("Sé");
    im.ender.endExt.cEndPost = QStringLiteral("EP-1");
    im.ender.endExt.xCidade = QStringLiteral("Lisboa");
    im.ender.endExt.xEstProvReg = QStringLiteral("Lisboa");
    // The reader ends this list at a document without key, numbers and supplier. Each entry here
    // has all of them.
    for (int i = 1; i <= 2; ++i) {
        TdocumentosCollectionItem& doc = *g.valores.gReeRepRes.documentos.New();
        doc.dFeNacional.tipoChaveDFe = TtipoChaveDFe::tcNFe;
        doc.dFeNacional.ChaveDFe = QStringLiteral("3526031234567800019555001000000%1").arg(i);
        doc.docFiscalOutro.cMunDocFiscal = 3550308;
        doc.docFiscalOutro.nDocFiscal = QStringLiteral("DF-%1").arg(i);
        doc.docFiscalOutro.xDocFiscal = QStringLiteral("Documento fiscal %1").arg(i);
        doc.docOutro.nDoc = QStringLiteral("DO-%1").arg(i);
        doc.docOutro.xDoc = QStringLiteral("Outro %1").arg(i);
        doc.fornec.CNPJCPF = QStringLiteral("33444555000166");
        doc.fornec.NIF = QStringLiteral("NIF-F");
        doc.fornec.cNaoNIF = TNaoNIF(1);
        doc.fornec.xNome = QStringLiteral("Fornecedor %1").arg(i);
        // Issue dates are 1 and 2 February, the second dates 11 and 12 February, so the pair
        // cannot be exchanged unseen.
        doc.dtEmiDoc = dh(2026, 2, i);
        doc.dtCompDoc = dh(2026, 2, 10 + i);
        // Required for reading: a document whose code for this is missing is refused with an
        // error, not given a default.
        doc.tpReeRepRes = TtpReeRepRes::trrr04;
        doc.xTpReeRepRes = QStringLiteral("Reembolso");
        doc.vlrReeRepRes = 40.5 * i;
    }
    TgIBSCBS& gi = g.valores.trib.gIBSCBS;
    // gDif is read when gIBSCBS is there too, so the percentages below depend on this group being
    // written.
    gi.CST = TCSTIBSCBS(2);
    gi.cClassTrib = QStringLiteral("000001");
    gi.cCredPres = TcCredPres(3);
    gi.gTribRegular.CSTReg = TCSTIBSCBS(1);
    gi.gTribRegular.cClassTribReg = QStringLiteral("000002");
    gi.gDif.pDifUF = 1.5;
    gi.gDif.pDifMun = 2.5;
    gi.gDif.pDifCBS = 3.5;
}

// Service items in place of Servico and Valores: every key an item carries and the reader takes.
inline void preencherItens(TNFSe& n, int quantos = 2) {
    for (int i = 1; i <= quantos; ++i) {
        TItemServicoCollectionItem& it = *n.Servico.ItemServico.New();
        // Has a line break as well, so the conversion of breaks is tried in numbered sections too.
        it.Descricao = QStringLiteral("Item %1\r\nsegunda linha").arg(i);
        it.ItemListaServico = QStringLiteral("14.01");
        it.xItemListaServico = QStringLiteral("Lubrificação");
        it.CodServ = QStringLiteral("CS-%1").arg(i);
        it.CodLCServ = QStringLiteral("LC-%1").arg(i);
        it.CodigoCnae = QStringLiteral("4520001");
        it.TipoUnidade = TUnidade(0);
        it.Unidade = QStringLiteral("HR");
        // Starts at the item's number and climbs by 0.5 through 33 fields: item 1 runs from
        // Quantidade 1.5 to totalAproxTribServ 17.5, item 2 from 2.5 to 18.5. The same field thus
        // differs between items, which shows an item read twice.
        double x = i;
        for (DecimalExato* d : {&it.Quantidade,
                                &it.ValorUnitario,
                                &it.QtdeDiaria,
                                &it.ValorTaxaTurismo,
                                &it.ValorDeducoes,
                                &it.AliqReducao,
                                &it.ValorReducao,
                                &it.ValorISS,
                                &it.Aliquota,
                                &it.BaseCalculo,
                                &it.DescontoIncondicionado,
                                &it.DescontoCondicionado,
                                &it.AliqISSST,
                                &it.ValorISSST,
                                &it.ValorBCCSLL,
                                &it.AliqRetCSLL,
                                &it.ValorCSLL,
                                &it.ValorBCPIS,
                                &it.AliqRetPIS,
                                &it.ValorPIS,
                                &it.ValorBCCOFINS,
                                &it.AliqRetCOFINS,
                                &it.ValorCOFINS,
                                &it.ValorBCINSS,
                                &it.AliqRetINSS,
                                &it.ValorINSS,
                                &it.ValorBCRetIRRF,
                                &it.AliqRetIRRF,
                                &it.ValorIRRF,
                                &it.ValorTotal,
                                &it.ValorISSRetido,
                                &it.ValorTributavel,
                                &it.totalAproxTribServ})
            *d = (x += 0.5);
        it.xJustDeducao = QStringLiteral("Justificativa");
        it.Tributavel = TnfseSimNao::snNao;
        it.CodMunPrestacao = QStringLiteral("3550308");
        it.CodigoNBS = QStringLiteral("NBS-%1").arg(i);
        it.TribMunPrestador = TnfseSimNao::snNao;
        it.SituacaoTributaria = 2;
        it.CodCNO = QStringLiteral("CNO-%1").arg(i);
    }
}

} // namespace talvex::nfse::teste
