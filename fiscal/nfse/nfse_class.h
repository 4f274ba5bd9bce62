/*
 * Nested data classes that together form one invoice, with TNFSe at the root. Parties share the
 * same identification, address and contact classes, amounts and service details hang from Servico,
 * and repeated groups are list classes built on a common template. The classes hold values without
 * checking or calculating them, so whoever fills a total, a percentage or a type must keep it in
 * step with its neighbours. Behaviour sits in TNFSe: Clear resets part of the tree, and LinkNFSe
 * combines the note with a TLinkNFSeParam. Many enum fields start at a concrete choice, so a
 * default does not prove that a group was filled.
 */
#pragma once

// One service invoice in memory: the RPS the issuer numbers and sends, completed by the municipality's
// answer. Every layout writes from and reads into this object and leaves out what it has no place for.
// Groups are created with their owner and never replaced; lists own their items.

#include "fiscal/nfse/nfse_ibscbs.h"

#include <QDateTime>
#include <QString>

namespace talvex::nfse {

// Used by the note, by the cancellation request and by its confirmation, each with its own copy.
class TInfID {
public:
    QString ID;
};

// Serves both the note's own RPS and the one it replaces. Numero and Serie are text, so leading
// zeros survive.
class TIdentificacaoRps {
public:
    QString Numero, Serie;
    TTipoRPS Tipo = TTipoRPS::trRPS;
};

// Names the issued note inside a cancellation request. These are separate copies: a change to the
// note's Numero does not reach them.
class TIdentificacaoNfse {
public:
    QString Numero, Cnpj, InscricaoMunicipal, CodigoMunicipio;
};

// Held twice, as ValoresNfse in the note and as valores in infNFSe. Neither is the source of the
// amount in the public link, which comes from Servico.Valores.
class TValoresNfse {
public:
    DecimalExato BaseCalculo = 0, Aliquota = 0, ValorIss = 0, ValorLiquidoNfse = 0, vCalcDR = 0;
    // Text here, but an enum in TtribMun under the same name, so moving a value between them needs
    // a conversion.
    QString tpBM;
    DecimalExato vCalcBM = 0, vTotalRet = 0;
};

class TIdentificacao {
public:
    // Cnpj is CpfCnpj under another name.
    const QString& Cnpj() const { return CpfCnpj; }
    // Overwrites the one shared field, so a CPF held there is lost. The text is stored as given,
    // mask included, and Tipo does not change.
    void SetCnpj(const QString& AValue) { CpfCnpj = AValue; }

    QString CpfCnpj, InscricaoMunicipal, InscricaoEstadual, DocEstrangeiro;
    // Not derived from CpfCnpj: code that changes the document must set the type too, or the old
    // one stays.
    TTipoPessoa Tipo = TTipoPessoa::tpPFNaoIdentificada;
    QString Nif, CAEPF;
    TNaoNIF cNaoNIF = TNaoNIF::tnnNaoInformado;
};

class TContato {
public:
    QString Telefone, Email, DDD, TipoTelefone, xSite;
};

// One address class for parties, works, events, services and items, so a field added here appears
// in all of them.
class TEndereco {
public:
    // Starts at snoSim, so an address nobody filled still says it was informed until this is
    // changed.
    TnfseSimNaoOpc EnderecoInformado = TnfseSimNaoOpc::snoSim;
    QString TipoLogradouro, Endereco, Numero, Complemento, TipoBairro, Bairro, CodigoMunicipio, UF, CEP,
        xMunicipio;
    // Stays 0 until a country is set. CodigoMunicipio, by contrast, is text and starts empty.
    int CodigoPais = 0;
    QString xPais, PontoReferencia;
};

// Differs from TInfoPessoa only by NomeFantasia. It holds the issuer returned in infNFSe, while
// TInfoPessoa holds the supplier of a deduction document.
class TDadosPessoa {
public:
    TIdentificacao Identificacao;
    QString RazaoSocial, NomeFantasia;
    TEndereco Endereco;
    TContato Contato;
};

class TInfoPessoa {
public:
    TIdentificacao Identificacao;
    QString RazaoSocial;
    TEndereco Endereco;
    TContato Contato;
};

// Used for both Prestador and Emitente. LinkNFSe takes the taxpayer number and the municipal
// registration from Prestador.
class TDadosPrestador {
public:
    TIdentificacao IdentificacaoPrestador;
    QString RazaoSocial, NomeFantasia;
    TEndereco Endereco;
    TContato Contato;
    int cUF = 0;
    QString crc, crc_estado;
    DecimalExato ValorReceitaBruta = 0;
    QString Anexo;
    QDateTime DataInicioAtividade;
};

class TDadosTomador {
public:
    TIdentificacao IdentificacaoTomador;
    QString RazaoSocial, NomeFantasia;
    TEndereco Endereco;
    TContato Contato;
    TnfseSimNao AtualizaTomador = TnfseSimNao::snSim;
    TnfseSimNao TomadorExterior = TnfseSimNao::snNao;
    // Starts at snSim, as AtualizaTomador does and TomadorExterior does not. Code that fills a
    // taker has to set snNao itself where that is meant.
    TnfseSimNao TomadorSubstitutoTributario = TnfseSimNao::snSim;
};

class TDadosIntermediario {
public:
    TIdentificacao Identificacao;
    QString RazaoSocial;
    // Starts at stRetencao, whereas IssRetido in TValores starts at stNormal. This field alone
    // therefore does not show that an intermediary was given.
    TnfseSituacaoTributaria IssRetido = TnfseSituacaoTributaria::stRetencao;
    TEndereco Endereco;
    TContato Contato;
    QString CodigoMunicipio;
};

class TIdentificacaoOrgaoGerador {
public:
    QString CodigoMunicipio, Uf;
};

class TDadosConstrucaoCivil {
public:
    QString CodigoObra, Art;
    TEndereco Endereco;
    QString nCei, nProj, nMatri, nNumeroEncapsulamento, inscImobFisc;
    int Tipo = 0;
    // Already snSim in an untouched group, so whether there is a construction work must be judged
    // by other fields, such as CodigoObra or Art.
    TnfseSimNao ReformaCivil = TnfseSimNao::snSim;
    QString LocalConstrucao;
    // Kept as a number, so leading zeros of a code read from text are not preserved.
    int Cib = 0;
    QDateTime DataInicio;
    int infobrasopcao = 0;
};

// Detailed municipal tax group inside TValores. Its pAliq is separate from Aliquota in TValores,
// and setting one leaves the other alone.
class TtribMun {
public:
    TtribISSQN tribISSQN = TtribISSQN::tiOperacaoTributavel;
    int cPaisResult = 0;
    TtpBM tpBM = TtpBM::tbIsencao;
    QString nBM;
    // Two independent numbers that both start at 0, so a zero cannot be told from a value never
    // given.
    DecimalExato vRedBCBM = 0, pRedBCBM = 0;
    TtpSusp tpSusp = TtpSusp::tsNenhum;
    QString nProcesso;
    TtpImunidade tpImunidade = TtpImunidade::timNenhum;
    DecimalExato pAliq = 0;
    TtpRetISSQN tpRetISSQN = TtpRetISSQN::trNaoRetido;
};

class TtribFed {
public:
    TCST CST = TCST::cstVazio;
    DecimalExato vBCPisCofins = 0, pAliqPis = 0, pAliqCofins = 0, vPis = 0, vCofins = 0;
    // The same enum as tpRetPisCofins in TValores but with a different starting value, so two
    // untouched groups do not compare equal on it.
    TtpRetPisCofins tpRetPisCofins = TtpRetPisCofins::trpiscofinscsllNaoRetido;
    DecimalExato vRetCP = 0, vRetIRRF = 0, vRetCSLL = 0, vBCPCP = 0, vBCPIRRF = 0, vBCCSLL = 0;
};

// Amounts and percentages are stored side by side and none is worked out from another, so a layout
// finds only the form that was filled.
class TtotTrib {
public:
    DecimalExato vTotTribFed = 0, vTotTribEst = 0, vTotTribMun = 0, pTotTribFed = 0, pTotTribEst = 0,
                 pTotTribMun = 0;
    TindTotTrib indTotTrib = TindTotTrib::indSim;
    DecimalExato pTotTribSN = 0;
};

class TNFSeMun {
public:
    QString cMunNFSeMun, nNFSeMun, cVerifNFSeMun;
};

class TNFNFS {
public:
    QString nNFS, modNFS, serieNFS;
};

// One document that supports a deduction. It can be identified by a key, by a municipal note, by
// an NFNFS group or by a plain number, and nothing here stops more than one from being filled.
class TDocDeducaoCollectionItem {
public:
    QString chNFSe, chNFe;
    TNFSeMun NFSeMun;
    TNFNFS NFNFS;
    QString nDocFisc, nDoc;
    TtpDedRed tpDedRed = TtpDedRed::drAlimentacao;
    QString xDescOutDed;
    QDateTime dtEmiDoc;
    DecimalExato vDedutivelRedutivel = 0, vDeducaoReducao = 0;
    TInfoPessoa fornec;
};
// Adds no members of its own: this and the similar list classes below just give the template a
// name for one item type.
class TDocDeducaoCollection : public TNFSeCollection<TDocDeducaoCollectionItem> {};

// Totals of the whole service. The flat fields and the groups tribMun, tribFed and totTrib exist
// side by side without being synchronised, so a value needed by layouts that read either form must
// be stored in both.
class TValores {
public:
    DecimalExato ValorServicos = 0, ValorDeducoes = 0, ValorPis = 0, ValorCofins = 0, ValorInss = 0,
                 ValorIr = 0, ValorCsll = 0, ValorCpp = 0;
    TnfseSituacaoTributaria IssRetido = TnfseSituacaoTributaria::stNormal;
    DecimalExato ValorIss = 0, OutrasRetencoes = 0, BaseCalculo = 0, Aliquota = 0, AliquotaSN = 0,
                 AliquotaPis = 0, AliquotaCofins = 0, AliquotaInss = 0, AliquotaIr = 0, AliquotaCsll = 0,
                 AliquotaCpp = 0, OutrosDescontos = 0, ValorLiquidoNfse = 0, ValorIssRetido = 0,
                 DescontoCondicionado = 0, DescontoIncondicionado = 0;
    QString JustificativaDeducao, dsImpostos;
    // A different field from OutrasRetencoes above, despite the close name. Writing one does not
    // change the other.
    DecimalExato valorOutrasRetencoes = 0;
    QString DescricaoOutrasRetencoes;
    DecimalExato ValorRepasse = 0, ValorDespesasNaoTributaveis = 0, ValorTotalRecebido = 0,
                 ValorTotalTributos = 0, IrrfIndenizacao = 0;
    // The six flags start at snSim while the matching amounts start at 0, so a test for retention
    // should not rest on the flag alone.
    TnfseSimNao RetidoPis = TnfseSimNao::snSim, RetidoCofins = TnfseSimNao::snSim,
                RetidoInss = TnfseSimNao::snSim, RetidoIr = TnfseSimNao::snSim,
                RetidoCsll = TnfseSimNao::snSim, RetidoCpp = TnfseSimNao::snSim;
    DecimalExato QtdeDiaria = 0, ValorTaxaTurismo = 0, ValorRecebido = 0, AliquotaDeducoes = 0;
    TDocDeducaoCollection DocDeducao;
    TtribMun tribMun;
    TtribFed tribFed;
    TtotTrib totTrib;
    TTipoDeducao TipoDeducao = TTipoDeducao::tdNenhum;
    DecimalExato RetencoesFederais = 0, ValorTotalNotaFiscal = 0, totalAproxTrib = 0, ValorMulta = 0,
                 ValorJuros = 0, ValorIPI = 0, ValorInicialCobrado = 0, ValorFinalCobrado = 0;
    QString UnidadeServico;
    RUVeNFSeXConversao::TCSTPis CSTPis = RUVeNFSeXConversao::TCSTPis::cstPisVazio;
    TtpRetPisCofins tpRetPisCofins = TtpRetPisCofins::trpcNaoRetido;
    DecimalExato BaseCalculoPisCofins = 0;
};

// A single deduction tied to one service item. Deductions of the service as a whole go in the list
// of TDeducaoCollectionItem.
class TDadosDeducao {
public:
    TTipoDeducao TipoDeducao = TTipoDeducao::tdNenhum;
    QString CpfCnpj, NumeroNotaFiscalReferencia;
    // PercentualADeduzir does not produce ValorADeduzir: 10 percent of 500.00 gives 50.00 only if
    // the filling code stores it.
    DecimalExato ValorTotalNotaFiscal = 0, PercentualADeduzir = 0, ValorADeduzir = 0;
    TDeducaoPor DeducaoPor = TDeducaoPor::dpNenhum;
};

class TDadosProfissionalParceiro {
public:
    TIdentificacao IdentificacaoParceiro;
    QString RazaoSocial;
    DecimalExato PercentualProfissionalParceiro = 0;
};

// One line of the service, with its own taxes, deduction and place. Changing an item does not
// update the totals in TValores.
class TItemServicoCollectionItem {
public:
    QString CodServ, CodLCServ, ItemListaServico, xItemListaServico, Descricao;
    // Free text, independent of the enum TipoUnidade below, so a change of unit has to be made in
    // both.
    QString Unidade = QStringLiteral("UN");
    TUnidade TipoUnidade = TUnidade::tuHora;
    // ValorTotal is stored, not calculated: with Quantidade 3 and ValorUnitario 50.00 it stays 0
    // until someone sets 150.00.
    DecimalExato Quantidade = 0, ValorUnitario = 0, ValorTotal = 0, BaseCalculo = 0, AliqDeducoes = 0,
                 ValorDeducoes = 0;
    QString xJustDeducao;
    DecimalExato DescontoCondicionado = 0, DescontoIncondicionado = 0, QtdeDiaria = 0, ValorTaxaTurismo = 0,
                 AliqReducao = 0, ValorReducao = 0, Aliquota = 0, ValorISS = 0, ValorISSRetido = 0,
                 ValorPisRetido = 0, ValorCofinsRetido = 0, ValorInssRetido = 0, ValorIrRetido = 0,
                 ValorCsllRetido = 0, ValorCppRetido = 0, AliqISSST = 0, ValorISSST = 0, ValorBCCSLL = 0,
                 AliqRetCSLL = 0;
    // Like the other Retido flags of the item, this starts at snSim even though the retention
    // amounts start at 0.
    TnfseSimNao RetidoCSLL = TnfseSimNao::snSim;
    DecimalExato ValorCSLL = 0, ValorBCPIS = 0, AliqRetPIS = 0;
    TnfseSimNao RetidoPIS = TnfseSimNao::snSim;
    DecimalExato ValorPIS = 0, ValorBCCOFINS = 0, AliqRetCOFINS = 0;
    TnfseSimNao RetidoCOFINS = TnfseSimNao::snSim;
    DecimalExato ValorCOFINS = 0, ValorBCINSS = 0, AliqRetINSS = 0;
    TnfseSimNao RetidoINSS = TnfseSimNao::snSim;
    DecimalExato ValorINSS = 0, ValorBCRetIRRF = 0, AliqRetIRRF = 0;
    TnfseSimNao RetidoIRRF = TnfseSimNao::snSim;
    DecimalExato ValorIRRF = 0, ValorBCCPP = 0, AliqRetCPP = 0;
    TnfseSimNao RetidoCPP = TnfseSimNao::snSim;
    DecimalExato ValorCPP = 0;
    TnfseSimNao Tributavel = TnfseSimNao::snSim;
    QString CodigoCnae;
    TDadosDeducao DadosDeducao;
    TnfseSimNao TribMunPrestador = TnfseSimNao::snSim;
    QString CodMunPrestacao;
    int SituacaoTributaria = 0;
    QString CodCNO;
    DecimalExato ValorTributavel = 0;
    TDadosProfissionalParceiro DadosProfissionalParceiro;
    QString idCnae;
    DecimalExato totalAproxTribServ = 0;
    // Numbers here, while CodigoMunicipio is text in TDadosServico and in TEndereco. Copying
    // between them needs a conversion, and 0 is the state before any code is set.
    int CodigoMunicipio = 0, CodigoPais = 0;
    QString CodigoTributacaoMunicipio, CodigoNBS, xNBS, CodigoInterContr;
    TnfseResponsavelRetencao ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    TnfseExigibilidadeISS ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
    int MunicipioIncidencia = 0;
    QString xMunicipioIncidencia, NumeroProcesso, InfAdicional, CodigoServicoNacional;
    TEndereco Endereco;
    QString CodigoTributacaoNacional;
    DecimalExato ValorRecebido = 0;
};
class TItemServicoCollection : public TNFSeCollection<TItemServicoCollectionItem> {};

// A deduction at service level. Clear empties the list that holds these, whereas DadosDeducao
// inside an item goes only when the item does.
class TDeducaoCollectionItem {
public:
    TDeducaoPor DeducaoPor = TDeducaoPor::dpNenhum;
    TTipoDeducao TipoDeducao = TTipoDeducao::tdNenhum;
    QString CpfCnpjReferencia, NumeroNFReferencia;
    DecimalExato ValorTotalReferencia = 0, PercentualDeduzir = 0, ValorDeduzir = 0;
};
class TDeducaoCollection : public TNFSeCollection<TDeducaoCollectionItem> {};

class TImpostoCollectionItem {
public:
    int Codigo = 0;
    QString Descricao;
    DecimalExato Aliquota = 0, Valor = 0;
};
class TImpostoCollection : public TNFSeCollection<TImpostoCollectionItem> {};

// Four of the enums start at an unknown value, but vincPrest starts at vpSemVinculo, so it cannot
// show by itself whether the group was filled.
class TComExterior {
public:
    TmdPrestacao mdPrestacao = TmdPrestacao::mpDesconhecido;
    TvincPrest vincPrest = TvincPrest::vpSemVinculo;
    int tpMoeda = 0;
    DecimalExato vServMoeda = 0;
    TmecAFComexP mecAFComexP = TmecAFComexP::mapsDesconhecido;
    TmecAFComexT mecAFComexT = TmecAFComexT::matsDesconhecido;
    TMovTempBens movTempBens = TMovTempBens::mtDesconhecido;
    QString nDI, nRE;
    int mdic = 0;
};

// Both enums start at concrete choices, so an untouched group looks like a real one. An empty
// extensao and nPostes at 0 are the better sign that nothing was given.
class TLocacao {
public:
    Tcateg categ = Tcateg::cLocacao;
    Tobjeto objeto = Tobjeto::oFerrovia;
    QString extensao;
    int nPostes = 0;
};

// Both dates are null until set, and nothing here checks that dtFim is not before dtIni.
class TEvento {
public:
    QString xNome;
    QDateTime dtIni, dtFim;
    QString idAtvEvt;
    TEndereco Endereco;
    int infoatividadeeventoopcao = 0;
};

// rodagem starts at a concrete value while categVeic starts at unknown and nEixos at 0, so only
// the last two can tell an untouched group.
class TExplRod {
public:
    TcategVeic categVeic = TcategVeic::cvDesconhecido;
    int nEixos = 0;
    Trodagem rodagem = Trodagem::trSimples;
    QString sentido, placa, codAcessoPed, codContrato;
};

class TgItemPedCollectionItem {
public:
    QString xItemPed;
};
class TgItemPedCollection : public TNFSeCollection<TgItemPedCollectionItem> {};

// Its xPed is separate from the xPed of TDadosServico, so setting the order number in one does not
// set it in the other.
class TinfoCompl {
public:
    QString idDocTec, docRef, xPed;
    TgItemPedCollection gItemPed;
    QString xInfComp;
};

// Everything about the service rendered. Several codes exist here and again in each item,
// CodigoNBS and CodigoCnae among them, and no default passes from the service to its items.
class TDadosServico {
public:
    TValores Valores;
    QString ItemListaServico, CodigoCnae, CodigoTributacaoMunicipio, xCodigoTributacaoMunicipio,
        Discriminacao, CodigoMunicipio, MunicipioPrestacaoServico;
    int CodigoPais = 0;
    QString xPais;
    TnfseExigibilidadeISS ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
    QString IdentifNaoExigibilidade;
    int MunicipioIncidencia = 0;
    QString NumeroProcesso, xItemListaServico;
    // Items added here survive until Clear, which empties this list and Deducao but keeps the
    // other fields of the service.
    TItemServicoCollection ItemServico;
    TnfseResponsavelRetencao ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    QString Descricao, xMunicipioIncidencia;
    TDeducaoCollection Deducao;
    TOperacao Operacao = TOperacao::toSemDeducao;
    // Starts at ttIsentaISS, so a service whose taxation was never set reads as exempt. The
    // filling code must always choose a value.
    TTributacao Tributacao = TTributacao::ttIsentaISS;
    QString UFPrestacao;
    DecimalExato ValorCargaTributaria = 0, PercentualCargaTributaria = 0;
    QString FonteCargaTributaria;
    DecimalExato ValorTotalRecebido = 0;
    QString CodigoNCM;
    bool PrestadoEmViasPublicas = false;
    TLocalPrestacao LocalPrestacao = TLocalPrestacao::lpMunicipio;
    TTipoLancamento TipoLancamento = TTipoLancamento::tlDevidoNoMunicPrestador;
    QString CodigoNBS, CodigoInterContr;
    TComExterior comExt;
    TLocacao Locacao;
    TEvento Evento;
    TExplRod ExplRod;
    TinfoCompl infoCompl;
    TImpostoCollection Imposto;
    QString CFPS;
    TEndereco Endereco;
    QString InfAdicional, xFormaPagamento, cClassTrib, INDOP, CodigoServicoNacional;
    int CodigoMunicipioLocalPrestacao = 0;
    QString xPed, nItemPed, CodigoAnexoCnae, CodigoTributacaoNacional;
};

class TParcelasCollectionItem {
public:
    // Each instalment carries its own condition, apart from the one in TCondicaoPagamento.
    TnfseCondicaoPagamento Condicao = TnfseCondicaoPagamento::cpAVista;
    QString Parcela;
    QDateTime DataVencimento;
    DecimalExato Valor = 0;
};
class TParcelasCollection : public TNFSeCollection<TParcelasCollectionItem> {};

class TCondicaoPagamento {
public:
    TnfseCondicaoPagamento Condicao = TnfseCondicaoPagamento::cpAVista;
    // Not the size of Parcelas: adding or clearing instalments leaves this count as it was.
    int QtdParcela = 0;
    TParcelasCollection Parcelas;
    QDateTime DataCriacao, DataVencimento;
    QString InstrucaoPagamento;
    int CodigoVencimento = 0;
};

class TemailCollectionItem {
public:
    QString emailCC;
};
class TemailCollection : public TNFSeCollection<TemailCollectionItem> {};

class TDadosTransportadora {
public:
    QString xNomeTrans, xCpfCnpjTrans, xInscEstTrans, xPlacaTrans, xEndTrans;
    int cMunTrans = 0;
    QString xMunTrans, xUFTrans;
    int cPaisTrans = 0;
    QString xPaisTrans;
    TnfseFrete vTipoFreteTrans = TnfseFrete::tfPrestador;
};

class TDespesaCollectionItem {
public:
    QString nItemDesp, xDesp;
    QDateTime dDesp;
    DecimalExato vDesp = 0;
};
class TDespesaCollection : public TNFSeCollection<TDespesaCollectionItem> {};

// The cancellation request, with the note it names and the reason code. The confirmation below
// keeps a whole copy of it.
class TPedidoCancelamento {
public:
    TInfID InfID;
    TIdentificacaoNfse IdentificacaoNfse;
    QString CodigoCancelamento;
};

// ID and InfID.ID are two fields, so code that reads the answer must fill the one its readers use.
// Sucesso stays false until something sets it.
class TConfirmacaoCancelamento {
public:
    QString ID;
    TInfID InfID;
    TPedidoCancelamento Pedido;
    bool Sucesso = false;
    QDateTime DataHora;
};

// Hotel rooms; this list has New only.
class TQuartoCollectionItem {
public:
    int CodigoInternoQuarto = 0, QtdHospedes = 0;
    QDateTime CheckIn;
    // The total of the stay has no field: 2 nights at 150.00 give 300.00 only where the reader
    // multiplies.
    int QtdDiarias = 0;
    DecimalExato ValorDiaria = 0;
};
// Built on a different base from the other lists in this header, so check that base before using a
// list method known from those.
class TQuartoCollection : public TNFSeListaCopiavel<TQuartoCollectionItem> {};

class TGenericosCollectionItem {
public:
    QString Titulo, Descricao;
};
class TGenericosCollection : public TNFSeCollection<TGenericosCollectionItem> {};

class TSubstituicao {
public:
    QString chSubstda;
    // Holds a concrete reason from the start, so chSubstda, not this field, tells whether the note
    // replaces another.
    TcMotivo cMotivo = TcMotivo::cmDesenquadramento;
    QString xMotivo;
};

// What the national system returns in the issued NFS-e; ID's digits name the note's files.
class TinfNFSe {
public:
    // LinkNFSe takes the ID marker from this field and not from InfID of the note. nNFSe is
    // likewise separate from the note's Numero, which fills the number marker.
    QString ID, xLocEmi, xLocPrestacao, nNFSe;
    int cLocIncid = 0;
    QString xLocIncid, xTribNac, xTribMun, xNBS, verAplic;
    TambGer ambGer = TambGer::agPrefeitura;
    TtpEmis tpEmis = TtpEmis::tePadraoNacional;
    TprocEmi procEmi = TprocEmi::peWebService;
    int cStat = 0;
    QDateTime dhProc;
    QString nDFSe;
    TDadosPessoa Emit; // the element emit (a word Qt keeps for itself)
    TValoresNfse valores;
    // A different type from IBSCBS in TNFSe, so the two groups cannot simply be assigned to each
    // other.
    TIBSCBSNfse IBSCBS;
};

// Input of LinkNFSe; the empty fields are filled from the invoice.
class TLinkNFSeParam {
public:
    int Ambiente = 0; // 0 production, any other homologation
    // xMunicipio and the two URLs have no source in the invoice, so the caller must provide them.
    QString ProLinkURL, HomLinkURL, NumNFSe, CodVerificacao, ChaveAcesso, ValorServico, CNPJ, InscMun,
        xMunicipio, ID;
};

class TNFSe {
public:
    TNFSe();
    // Copies are whole (every list's items copied): a reading runs on a copy of the note, which becomes the
    // note only when the reading went through.
    TNFSe(const TNFSe&) = default;
    // Memberwise copying is enough only while members copy their contents. A raw pointer added to
    // the note would be shared by the copy, and a reading that failed could then alter the
    // original.
    TNFSe& operator=(const TNFSe&) = default;
    TNFSe(TNFSe&&) noexcept = default;
    TNFSe& operator=(TNFSe&&) noexcept = default;

    // Resets what an answer fills, keeping the RPS, the parties, the values and the tax-reform groups.
    void Clear();
    // The public link of the invoice from the municipality's URL template.
    QString LinkNFSe(TLinkNFSeParam* LinkNFSeParam);

    // Separate from the enum SituacaoNfse below. Clear resets the enum and leaves this number
    // alone.
    int Situacao = 0;
    TStatusNFSe SituacaoNfse = TStatusNFSe::snNormal;
    QString NomeArq;
    TInfID InfID;
    TIdentificacaoRps IdentificacaoRps;
    // Clear makes this null and keeps DataEmissaoRps. The public link uses only its date part.
    QDateTime DataEmissao;
    TnfseNaturezaOperacao NaturezaOperacao = TnfseNaturezaOperacao::no1;
    TnfseRegimeEspecialTributacao RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    TnfseSimNao OptanteSimplesNacional = TnfseSimNao::snNao;
    TnfseSimNao OptanteMEISimei = TnfseSimNao::snNao;
    QDateTime DataOptanteSimplesNacional;
    TLogradouroLocalPrestacaoServico LogradouLocalPrestacaoServico =
        TLogradouroLocalPrestacaoServico::llpTomador;
    TnfseSimNao IncentivadorCultural = TnfseSimNao::snNao;
    TnfseSimNao Producao = TnfseSimNao::snSim;
    TStatusRPS StatusRps = TStatusRPS::srNormal;
    TIdentificacaoRps RpsSubstituido;
    QDateTime DataEmissaoRps;
    QString SeriePrestacao;
    TDadosServico Servico;
    TQuartoCollection Quartos;
    TDadosPrestador Prestador;
    TDadosTomador Tomador;
    TDadosIntermediario Intermediario;
    TDadosConstrucaoCivil ConstrucaoCivil;
    TnfseSimNao DeducaoMateriais = TnfseSimNao::snSim;
    TCondicaoPagamento CondicaoPagamento;
    QDateTime DataPagamento;
    // The number and code given to the issued note, not those of the RPS. LinkNFSe falls back on
    // them when its parameter leaves them empty.
    QString Numero, CodigoVerificacao;
    QDateTime Competencia;
    QString NfseSubstituida, OutrasInformacoes, InformacoesComplementares;
    DecimalExato ValorCredito = 0;
    TIdentificacaoOrgaoGerador OrgaoGerador;
    TValoresNfse ValoresNfse;
    QString ChaveAcesso, Link, NumeroLote, DescricaoCodigoTributacaoMunicipio;
    QDateTime dhRecebimento;
    TConfirmacaoCancelamento NfseCancelamento;
    QString NfseSubstituidora, MotivoCancelamento, JustificativaCancelamento, CodigoCancelamento,
        IdentificacaoRemessa;
    int cNFSe = 0;
    QString refNF;
    TTipoEmissao TipoEmissao = TTipoEmissao::teNormalNFSe;
    TEmpreitadaGlobal EmpreitadaGlobal = TEmpreitadaGlobal::EgOutros;
    QString ModeloNFSe;
    TnfseCanhoto Canhoto = TnfseCanhoto::tcNenhum;
    TDadosTransportadora Transportadora;
    TDespesaCollection Despesa;
    TnfseSimNao infAdicAT = TnfseSimNao::snSim;
    QString TipoRecolhimento;
    TemailCollection email;
    TTipoTributacaoRPS TipoTributacaoRPS = TTipoTributacaoRPS::ttTribnoMun;
    QString Assinatura;
    TnfseSimNao Transacao = TnfseSimNao::snSim;
    TRegRec RegRec = TRegRec::regNenhum;
    TFrmRec FrmRec = TFrmRec::frmNenhum;
    QDateTime DataFatoGerador;
    DecimalExato PercentualCargaTributaria = 0, ValorCargaTributaria = 0,
                 PercentualCargaTributariaMunicipal = 0, ValorCargaTributariaMunicipal = 0,
                 PercentualCargaTributariaEstadual = 0, ValorCargaTributariaEstadual = 0;
    int TipoNota = 0;
    QString SiglaUF;
    int EspecieDocumento = 0, SerieTalonario = 0, FormaPagamento = 0, NumeroParcelas = 0, id_sis_legado = 0;
    TSituacaoTrib SituacaoTrib = TSituacaoTrib::tsTributadaNoPrestador;
    TGenericosCollection Genericos;
    QString verAplic;
    TtpEmit tpEmit = TtpEmit::tePrestador;
    // Independent of OptanteSimplesNacional above. Clear resets both, but setting one does not set
    // the other.
    TOptanteSN OptanteSN = TOptanteSN::osnNaoOptante;
    TRegimeApuracaoSN RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisMunicipalpeloSN;
    TSubstituicao subst;
    TcMotivoEmisTI cMotivoEmisTI = TcMotivoEmisTI::meNenhum;
    QString cLocEmi;
    TIBSCBSDPS IBSCBS;
    TinfNFSe infNFSe;
    QString EqptoRecibo;
    QDateTime Vencimento;
    TtpXML tpXML = TtpXML::txmlRPS;
    // The document read had no taker: the name the provider then gives the taker is no taker to write.
    bool TomadorAusenteNoDocumento = false;
    // A national DPS read from outside: the text it was read from (the writer gives the document back as it
    // was read, with what the user changed since), and whether it is only being written again, not sent
    // (the rules on what may be issued are then said, not refused, and the read signature is kept). The
    // message that sends it clears the flag while it writes the DPS.
    QByteArray dpsLido;
    bool dpsDeFora = false;
    TDadosPrestador Emitente;
    int QtdReg30 = 0;
    DecimalExato ValReg30 = 0;
    int QtdReg40 = 0, QtdReg50 = 0;
};

} // namespace talvex::nfse
