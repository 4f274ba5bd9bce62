// The key tables of the service, its items, lists and values, and of the tax-reform (IBS/CBS) sections.

#include "fiscal/dfe/conversao.h"
#include "fiscal/nfse/nfse_ini_campos.h"

namespace talvex::nfse::ini {

namespace nfse_ini_tabelas_servico_cpp {

using N = TNFSe;
using P = IRUVeNFSeXProvider;
using U = Uso;

// Same definition as in the other table file. Repeating a macro with identical text is legal even
// within one translation unit, so the two must stay identical.
#define M TALVEX_NFSE_M

// Text row for long descriptions, used by the items and by camposServico. It keeps the key and
// default of texto and replaces both conversion functions, so that line breaks survive a format in
// which a value takes one line.
template <class T, class A> CampoIni<T> descricao(const char* chave, A m) {
    CampoIni<T> c = texto<T>(chave, m);
    // Writing goes through the normalising conversion without a switch, which textoQuebra offers
    // as an option. The accessor is copied into the lambda because the row outlives this call.
    c.escrever = [m](const T& o, Contexto& x) { return quebraNormalizadaParaProvedor(m(o), x.quebra); };
    // Reads the break from the context at run time, as the writer does, and accepts any text, so a
    // description cannot make loading fail.
    c.ler = [m](T& o, const QString& s, Contexto& x) {
        m(o) = quebraDoProvedor(s, x.quebra);
        return true;
    };
    return c;
}

// Turns a whole list into written-only rows, overriding any apenas set on a row. The list comes in
// by value, so the caller's table is not changed. A braced list gives the compiler nothing to
// deduce T from, which is why the calls name the type.
template <class T> Campos<T> soEscritos(Campos<T> r) {
    for (CampoIni<T>& f : r)
        f.uso = U::Escrito;
    return r;
}

// Appends b to a copy of a and keeps the order: the rows of a come first, then those of b.
// Repeated keys are not detected, so with the same key in both lists both rows stay.
template <class T> Campos<T> juntar(Campos<T> a, const Campos<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace nfse_ini_tabelas_servico_cpp

using namespace nfse_ini_tabelas_servico_cpp;

// Describes one service item. None of its rows has an el name, so the items do not show up in
// tabelasDescritas.
const Campos<TItemServicoCollectionItem>& camposItens() {
    using T = TItemServicoCollectionItem;
    // The item's address, its retention flags and CPP, and the national codes travel for other programs;
    // the reader takes the rest.
    static const Campos<T> endereco = soEscritos<T>({
        codigoProvedor<T>("EnderecoInformado", M(Endereco.EnderecoInformado), &P::SimNaoOpcToStr,
                          &P::StrToSimNaoOpc),
        texto<T>("TipoLogradouro", M(Endereco.TipoLogradouro)),
        texto<T>("Endereco", M(Endereco.Endereco)),
        texto<T>("Numero", M(Endereco.Numero)),
        texto<T>("Complemento", M(Endereco.Complemento)),
        texto<T>("TipoBairro", M(Endereco.TipoBairro)),
        texto<T>("Bairro", M(Endereco.Bairro)),
        texto<T>("CodigoMunicipio", M(Endereco.CodigoMunicipio)),
        texto<T>("UF", M(Endereco.UF)),
        texto<T>("CEP", M(Endereco.CEP)),
        texto<T>("xMunicipio", M(Endereco.xMunicipio)),
        inteiro<T>("CodigoPais", M(CodigoPais)),
        texto<T>("xPais", M(Endereco.xPais)),
        texto<T>("PontoReferencia", M(Endereco.PontoReferencia)),
    });
    // endereco must be declared before this static, which copies it at the head of the list.
    // Several keys differ from their fields: CodServico is CodServ, codLCServico is CodLCServ and
    // ValorIss is ValorISS. For each withheld tax such as PIS, the base, rate and amount are read
    // back but the Retido flag is not, so code using a loaded item cannot rely on the flag. idCnae
    // is the one row that is read without being written.
    static const Campos<T> c = juntar<T>(
        endereco,
        {
            descricao<T>("Descricao", M(Descricao)),
            texto<T>("ItemListaServico", M(ItemListaServico)),
            texto<T>("xItemListaServico", M(xItemListaServico)),
            texto<T>("CodServico", M(CodServ)),
            texto<T>("codLCServico", M(CodLCServ)),
            texto<T>("CodigoCnae", M(CodigoCnae)),
            codigo<T>("TipoUnidade", M(TipoUnidade), &UnidadeToStr, &StrToUnidade, "2"),
            texto<T>("Unidade", M(Unidade)),
            decimal<T>("Quantidade", M(Quantidade)),
            decimal<T>("ValorUnitario", M(ValorUnitario)),
            decimal<T>("QtdeDiaria", M(QtdeDiaria)),
            decimal<T>("ValorTaxaTurismo", M(ValorTaxaTurismo)),
            decimal<T>("AliquotaDeducoes", M(AliqDeducoes)).apenas(U::Escrito),
            decimal<T>("ValorDeducoes", M(ValorDeducoes)),
            texto<T>("xJustDeducao", M(xJustDeducao)),
            decimal<T>("AliqReducao", M(AliqReducao)),
            decimal<T>("ValorReducao", M(ValorReducao)),
            decimal<T>("ValorIss", M(ValorISS)),
            decimal<T>("Aliquota", M(Aliquota)),
            decimal<T>("BaseCalculo", M(BaseCalculo)),
            decimal<T>("DescontoIncondicionado", M(DescontoIncondicionado)),
            decimal<T>("DescontoCondicionado", M(DescontoCondicionado)),
            decimal<T>("AliqISSST", M(AliqISSST)),
            decimal<T>("ValorISSST", M(ValorISSST)),
            decimal<T>("ValorBCCSLL", M(ValorBCCSLL)),
            decimal<T>("AliqRetCSLL", M(AliqRetCSLL)),
            codigoProvedor<T>("RetidoCSLL", M(RetidoCSLL), &P::SimNaoToStr, &P::StrToSimNao)
                .apenas(U::Escrito),
            decimal<T>("ValorCSLL", M(ValorCSLL)),
            decimal<T>("ValorBCPIS", M(ValorBCPIS)),
            decimal<T>("AliqRetPIS", M(AliqRetPIS)),
            codigoProvedor<T>("RetidoPIS", M(RetidoPIS), &P::SimNaoToStr, &P::StrToSimNao).apenas(U::Escrito),
            decimal<T>("ValorPIS", M(ValorPIS)),
            decimal<T>("ValorBCCOFINS", M(ValorBCCOFINS)),
            decimal<T>("AliqRetCOFINS", M(AliqRetCOFINS)),
            codigoProvedor<T>("RetidoCOFINS", M(RetidoCOFINS), &P::SimNaoToStr, &P::StrToSimNao)
                .apenas(U::Escrito),
            decimal<T>("ValorCOFINS", M(ValorCOFINS)),
            decimal<T>("ValorBCINSS", M(ValorBCINSS)),
            decimal<T>("AliqRetINSS", M(AliqRetINSS)),
            codigoProvedor<T>("RetidoINSS", M(RetidoINSS), &P::SimNaoToStr, &P::StrToSimNao)
                .apenas(U::Escrito),
            decimal<T>("ValorINSS", M(ValorINSS)),
            decimal<T>("ValorBCRetIRRF", M(ValorBCRetIRRF)),
            decimal<T>("AliqRetIRRF", M(AliqRetIRRF)),
            codigoProvedor<T>("RetidoIRRF", M(RetidoIRRF), &P::SimNaoToStr, &P::StrToSimNao)
                .apenas(U::Escrito),
            decimal<T>("ValorIRRF", M(ValorIRRF)),
            decimal<T>("ValorBCCPP", M(ValorBCCPP)).apenas(U::Escrito),
            decimal<T>("AliqRetCPP", M(AliqRetCPP)).apenas(U::Escrito),
            codigoProvedor<T>("RetidoCPP", M(RetidoCPP), &P::SimNaoToStr, &P::StrToSimNao).apenas(U::Escrito),
            decimal<T>("ValorCPP", M(ValorCPP)).apenas(U::Escrito),
            decimal<T>("ValorRecebido", M(ValorRecebido)).apenas(U::Escrito),
            decimal<T>("ValorTotal", M(ValorTotal)),
            codigoProvedor<T>("Tributavel", M(Tributavel), &P::SimNaoToStr, &P::StrToSimNao, "1"),
            texto<T>("CodMunPrestacao", M(CodMunPrestacao)),
            texto<T>("CodigoTributacaoMunicipio", M(CodigoTributacaoMunicipio)).apenas(U::Escrito),
            texto<T>("CodigoNBS", M(CodigoNBS)),
            texto<T>("xNBS", M(xNBS)).apenas(U::Escrito),
            texto<T>("CodigoInterContr", M(CodigoInterContr)).apenas(U::Escrito),
            codigoProvedor<T>("ResponsavelRetencao", M(ResponsavelRetencao), &P::ResponsavelRetencaoToStr,
                              &P::StrToResponsavelRetencao)
                .apenas(U::Escrito),
            codigoProvedor<T>("ExigibilidadeISS", M(ExigibilidadeISS), &P::ExigibilidadeISSToStr,
                              &P::StrToExigibilidadeISS)
                .apenas(U::Escrito),
            inteiro<T>("MunicipioIncidencia", M(MunicipioIncidencia)).apenas(U::Escrito),
            texto<T>("xMunicipioIncidencia", M(xMunicipioIncidencia)).apenas(U::Escrito),
            texto<T>("NumeroProcesso", M(NumeroProcesso)).apenas(U::Escrito),
            texto<T>("InfAdicional", M(InfAdicional)).apenas(U::Escrito),
            texto<T>("CodigoServicoNacional", M(CodigoServicoNacional)).apenas(U::Escrito),
            texto<T>("CodigoTributacaoNacional", M(CodigoTributacaoNacional)).apenas(U::Escrito),
            codigoProvedor<T>("TribMunPrestador", M(TribMunPrestador), &P::SimNaoToStr, &P::StrToSimNao, "1"),
            inteiro<T>("SituacaoTributaria", M(SituacaoTributaria)),
            decimal<T>("ValorISSRetido", M(ValorISSRetido)),
            decimal<T>("ValorTributavel", M(ValorTributavel)),
            texto<T>("CodCNO", M(CodCNO)),
            texto<T>("idCnae", M(idCnae)).apenas(U::Lido),
            decimal<T>("TotalAproxTribServ", M(totalAproxTribServ)),
        });
    return c;
}

// Read from the section Deducoes of the item's own index; only TipoDeducao is also written (by the service
// deduction of that index).
const Campos<TDadosDeducao>& camposDeducaoDoItem() {
    using T = TDadosDeducao;
    // Apart from TipoDeducao, no key here matches one of camposDeducoes: the value to deduct is
    // ValorADeduzir here and ValorDeduzir there. A section written with ValorDeduzir=50 therefore
    // gives this table an absent ValorADeduzir, which takes its default.
    static const Campos<T> c = {
        codigoProvedor<T>("TipoDeducao", M(TipoDeducao), &P::TipoDeducaoToStr, &P::StrToTipoDeducao)
            .apenas(U::Lido),
        texto<T>("CpfCnpj", M(CpfCnpj)).apenas(U::Lido),
        texto<T>("NumeroNotaFiscalReferencia", M(NumeroNotaFiscalReferencia)).apenas(U::Lido),
        decimal<T>("ValorTotalNotaFiscal", M(ValorTotalNotaFiscal)).apenas(U::Lido),
        decimal<T>("PercentualADeduzir", M(PercentualADeduzir)).apenas(U::Lido),
        decimal<T>("ValorADeduzir", M(ValorADeduzir)).apenas(U::Lido),
    };
    return c;
}

// CNPJCPF and CpfCnpjReferencia fill the same field, so both pass nullptr. A text default on the
// second would replace the number loaded from CNPJCPF whenever CpfCnpjReferencia is absent.
const Campos<TDeducaoCollectionItem>& camposDeducoes() {
    using T = TDeducaoCollectionItem;
    static const Campos<T> c = {
        codigoProvedor<T>("TipoDeducao", M(TipoDeducao), &P::TipoDeducaoToStr, &P::StrToTipoDeducao),
        // Written as CNPJCPF; the reader's own key CpfCnpjReferencia counts when present.
        texto<T>("CNPJCPF", M(CpfCnpjReferencia), nullptr),
        texto<T>("CpfCnpjReferencia", M(CpfCnpjReferencia), nullptr).apenas(U::Lido),
        texto<T>("NumeroNFReferencia", M(NumeroNFReferencia)),
        decimal<T>("ValorTotalReferencia", M(ValorTotalReferencia)),
        decimal<T>("PercentualDeduzir", M(PercentualDeduzir)),
        decimal<T>("ValorDeduzir", M(ValorDeduzir)),
        codigoProvedor<T>("DeducaoPor", M(DeducaoPor), &P::DeducaoPorToStr, &P::StrToDeducaoPor),
    };
    return c;
}

// Export only: soEscritos marks every row, so a loaded file leaves Servico.Locacao as it was. To
// read a key back, its row has to move out of that call.
const Campos<N>& camposLocacaoSubLocacao() {
    static const Campos<N> c = soEscritos<N>({
        codigo<N>("categ", M(Servico.Locacao.categ), &categToStr, &StrTocateg),
        codigo<N>("objeto", M(Servico.Locacao.objeto), &objetoToStr, &StrToobjeto),
        texto<N>("extensao", M(Servico.Locacao.extensao)),
        inteiro<N>("nPostes", M(Servico.Locacao.nPostes)),
    });
    return c;
}

// Written only, like camposLocacaoSubLocacao. nEixos is a number, while categVeic and rodagem are
// codes that pass through their own conversion pairs.
const Campos<N>& camposRodoviaria() {
    static const Campos<N> c = soEscritos<N>({
        codigo<N>("categVeic", M(Servico.ExplRod.categVeic), &categVeicToStr, &StrTocategVeic),
        inteiro<N>("nEixos", M(Servico.ExplRod.nEixos)),
        codigo<N>("rodagem", M(Servico.ExplRod.rodagem), &rodagemToStr, &StrTorodagem),
        texto<N>("placa", M(Servico.ExplRod.placa)),
        texto<N>("sentido", M(Servico.ExplRod.sentido)),
        texto<N>("codAcessoPed", M(Servico.ExplRod.codAcessoPed)),
        texto<N>("codContrato", M(Servico.ExplRod.codContrato)),
    });
    return c;
}

// One room per record, in both directions. QtdDiarias and ValorDiaria are stored as given; no
// total is derived from them here.
const Campos<TQuartoCollectionItem>& camposQuartos() {
    using T = TQuartoCollectionItem;
    static const Campos<T> c = {
        inteiro<T>("CodigoInternoQuarto", M(CodigoInternoQuarto)),
        inteiro<T>("QtdHospedes", M(QtdHospedes)),
        dataHora<T>("CheckIn", M(CheckIn)),
        inteiro<T>("QtdDiarias", M(QtdDiarias)),
        decimal<T>("ValorDiaria", M(ValorDiaria)),
    };
    return c;
}

// dDesp is a date with time although its name shows no time part, so it uses dataHora and not
// data.
const Campos<TDespesaCollectionItem>& camposDespesas() {
    using T = TDespesaCollectionItem;
    static const Campos<T> c = {texto<T>("nItemDesp", M(nItemDesp)), texto<T>("xDesp", M(xDesp)),
                                dataHora<T>("dDesp", M(dDesp)), decimal<T>("vDesp", M(vDesp))};
    return c;
}

// Free title and text pairs. Descricao is a plain text row here, without the line-break conversion
// that the Descricao of an item or of the service receives.
const Campos<TGenericosCollectionItem>& camposGenericos() {
    using T = TGenericosCollectionItem;
    static const Campos<T> c = {texto<T>("Titulo", M(Titulo)), texto<T>("Descricao", M(Descricao))};
    return c;
}

// Codigo is handled as a number, not as text like most other codes in these tables. Aliquota and
// Valor are independent values; neither is calculated from the other.
const Campos<TImpostoCollectionItem>& camposImpostos() {
    using T = TImpostoCollectionItem;
    static const Campos<T> c = {inteiro<T>("Codigo", M(Codigo)), texto<T>("Descricao", M(Descricao)),
                                decimal<T>("Aliquota", M(Aliquota)), decimal<T>("Valor", M(Valor))};
    return c;
}

// A single written-only key per address, so the list of copies is not rebuilt when a file is
// loaded.
const Campos<TemailCollectionItem>& camposEmail() {
    using T = TemailCollectionItem;
    static const Campos<T> c = {texto<T>("emailCC", M(emailCC)).apenas(U::Escrito)};
    return c;
}

// vTipoFreteTrans is a code with its own conversion pair, despite the v that marks amounts
// elsewhere. Document, state registration and plate are kept as text, which preserves leading
// zeros.
const Campos<N>& camposTransportadora() {
    static const Campos<N> c = {
        texto<N>("xNomeTrans", M(Transportadora.xNomeTrans)),
        texto<N>("xCpfCnpjTrans", M(Transportadora.xCpfCnpjTrans)),
        texto<N>("xInscEstTrans", M(Transportadora.xInscEstTrans)),
        texto<N>("xPlacaTrans", M(Transportadora.xPlacaTrans)),
        texto<N>("xEndTrans", M(Transportadora.xEndTrans)),
        inteiro<N>("cMunTrans", M(Transportadora.cMunTrans)),
        texto<N>("xMunTrans", M(Transportadora.xMunTrans)),
        texto<N>("xUFTrans", M(Transportadora.xUFTrans)),
        texto<N>("xPaisTrans", M(Transportadora.xPaisTrans)),
        codigo<N>("vTipoFreteTrans", M(Transportadora.vTipoFreteTrans), &FreteToStr, &StrToFrete),
    };
    return c;
}

// The default "A_VISTA" is a text for the provider's StrToCondicaoPag, so a section without
// Condicao loads as that condition. The rows about the due date are kept in
// camposCondicaoPagamentoVencimento so that they can be left out as a group.
const Campos<N>& camposCondicaoPagamento() {
    static const Campos<N> c = {
        inteiro<N>("QtdParcela", M(CondicaoPagamento.QtdParcela)),
        codigoProvedor<N>("Condicao", M(CondicaoPagamento.Condicao), &P::CondicaoPagToStr,
                          &P::StrToCondicaoPag, "A_VISTA"),
    };
    return c;
}

// Written only when the due date is set (or the section is forced).
const Campos<N>& camposCondicaoPagamentoVencimento() {
    // All four rows depend on the same condition, so a key that has to be written without a due
    // date belongs in camposCondicaoPagamento instead. DataVencimento names kPadraoAgora as its
    // default, and the other rows name none.
    static const Campos<N> c = {
        data<N>("DataVencimento", M(CondicaoPagamento.DataVencimento), nullptr, kPadraoAgora),
        texto<N>("InstrucaoPagamento", M(CondicaoPagamento.InstrucaoPagamento)),
        inteiro<N>("CodigoVencimento", M(CondicaoPagamento.CodigoVencimento)),
        dataHora<N>("DataCriacao", M(CondicaoPagamento.DataCriacao)),
    };
    return c;
}

// One instalment per record. Condicao uses the same conversions as camposCondicaoPagamento but
// names no "A_VISTA" default, so an instalment without that key does not load as the main
// condition does.
const Campos<TParcelasCollectionItem>& camposParcelas() {
    using T = TParcelasCollectionItem;
    static const Campos<T> c = {
        texto<T>("Parcela", M(Parcela)),
        data<T>("DataVencimento", M(DataVencimento), nullptr, kPadraoAgora),
        decimal<T>("Valor", M(Valor)),
        codigoProvedor<T>("Condicao", M(Condicao), &P::CondicaoPagToStr, &P::StrToCondicaoPag),
    };
    return c;
}

// Mixes the service's own data with the place where it was rendered: Bairro, CEP, Numero and
// Logradouro come from Servico.Endereco. Four rows have an el name, among them Discriminacao,
// which is xDescServ in the layout.
const Campos<N>& camposServico() {
    // xNBS belongs to infNFSe and not to Servico. camposIdentificacaoNFSe also writes that field
    // but does not read it, so this row is the one that restores it. xPais is the reverse case,
    // one key for two fields: it is written from Servico.Endereco.xPais and loaded into both that
    // field and Servico.xPais, so a service country that differs from the address country is not
    // kept.
    static const Campos<N> c = {
        texto<N>("CodigoMunicipio", M(Servico.CodigoMunicipio)),
        inteiro<N>("CodigoPais", M(Servico.CodigoPais)),
        texto<N>("ItemListaServico", M(Servico.ItemListaServico)),
        texto<N>("xItemListaServico", M(Servico.xItemListaServico)),
        texto<N>("CodigoServicoNacional", M(Servico.CodigoServicoNacional)).apenas(U::Escrito),
        texto<N>("CodigoTributacaoMunicipio", M(Servico.CodigoTributacaoMunicipio)).el("cTribMun"),
        texto<N>("xCodigoTributacaoMunicipio", M(Servico.xCodigoTributacaoMunicipio)),
        descricao<N>("Discriminacao", M(Servico.Discriminacao)).el("xDescServ"),
        texto<N>("CodigoNBS", M(Servico.CodigoNBS)).el("cNBS"),
        texto<N>("xNBS", M(infNFSe.xNBS)),
        texto<N>("CodigoInterContr", M(Servico.CodigoInterContr)).el("cIntContrib"),
        texto<N>("CodigoCnae", M(Servico.CodigoCnae)),
        descricao<N>("Descricao", M(Servico.Descricao)),
        codigoProvedor<N>("ExigibilidadeISS", M(Servico.ExigibilidadeISS), &P::ExigibilidadeISSToStr,
                          &P::StrToExigibilidadeISS, "1"),
        texto<N>("IdentifNaoExigibilidade", M(Servico.IdentifNaoExigibilidade)),
        inteiro<N>("MunicipioIncidencia", M(Servico.MunicipioIncidencia)),
        texto<N>("xMunicipioIncidencia", M(Servico.xMunicipioIncidencia)),
        texto<N>("NumeroProcesso", M(Servico.NumeroProcesso)),
        texto<N>("MunicipioPrestacaoServico", M(Servico.MunicipioPrestacaoServico)),
        texto<N>("UFPrestacao", M(Servico.UFPrestacao)),
        codigoProvedor<N>("ResponsavelRetencao", M(Servico.ResponsavelRetencao), &P::ResponsavelRetencaoToStr,
                          &P::StrToResponsavelRetencao),
        codigo<N>("TipoLancamento", M(Servico.TipoLancamento), &TipoLancamentoToStr, &StrToTipoLancamento,
                  "P"),
        decimal<N>("ValorTotalRecebido", M(Servico.ValorTotalRecebido)),
        codigo<N>("Operacao", M(Servico.Operacao), &OperacaoToStr, &StrToOperacao),
        codigoProvedor<N>("Tributacao", M(Servico.Tributacao), &P::TributacaoToStr, &P::StrToTributacao),
        texto<N>("CFPS", M(Servico.CFPS)),
        texto<N>("Bairro", M(Servico.Endereco.Bairro)),
        texto<N>("CEP", M(Servico.Endereco.CEP)),
        texto<N>("xMunicipio", M(Servico.Endereco.xMunicipio)),
        texto<N>("Complemento", M(Servico.Endereco.Complemento)),
        texto<N>("Logradouro", M(Servico.Endereco.Endereco)),
        texto<N>("Numero", M(Servico.Endereco.Numero)),
        texto<N>("xPais", M(Servico.Endereco.xPais)),
        // The same key also names the service's country.
        texto<N>("xPais", M(Servico.xPais)).apenas(U::Lido),
        texto<N>("UF", M(Servico.Endereco.UF)),
        decimal<N>("ValorCargaTributaria", M(Servico.ValorCargaTributaria)),
        decimal<N>("PercentualCargaTributaria", M(Servico.PercentualCargaTributaria)),
        texto<N>("FonteCargaTributaria", M(Servico.FonteCargaTributaria)),
        codigo<N>("LocalPrestacao", M(Servico.LocalPrestacao), &LocalPrestacaoToStr, &StrToLocalPrestacao,
                  "1"),
        booleano<N>("PrestadoEmViasPublicas", M(Servico.PrestadoEmViasPublicas), "1"),
        texto<N>("InfAdicional", M(Servico.InfAdicional)),
        texto<N>("xFormaPagamento", M(Servico.xFormaPagamento)),
        texto<N>("cClassTrib", M(Servico.cClassTrib)),
        texto<N>("INDOP", M(Servico.INDOP)),
        texto<N>("CodigoNCM", M(Servico.CodigoNCM)).apenas(U::Lido),
    };
    return c;
}

// The amounts of the service as a whole, all from Servico.Valores and carried as they are: this
// table does no arithmetic, so a changed rate does not change its amount. Only the first six rows
// have an el name, from ValorRecebido (vReceb) to ValorDeducoes (vDR).
const Campos<N>& camposValores() {
    // ISSRetido is converted as a tax situation with default "0", while the other Retido flags are
    // SimNao codes. valorOutrasRetencoes and OutrasRetencoes are two separate fields, not two
    // spellings of one. The read-only tpRetPisCofins fills Servico.Valores; campostribFederal has
    // the same key for tribFed, so a file may carry it in either section with different effect.
    static const Campos<N> c = {
        decimal<N>("ValorRecebido", M(Servico.Valores.ValorRecebido)).el("vReceb"),
        decimal<N>("ValorServicos", M(Servico.Valores.ValorServicos)).el("vServ"),
        decimal<N>("DescontoIncondicionado", M(Servico.Valores.DescontoIncondicionado)).el("vDescIncond"),
        decimal<N>("DescontoCondicionado", M(Servico.Valores.DescontoCondicionado)).el("vDescCond"),
        decimal<N>("AliquotaDeducoes", M(Servico.Valores.AliquotaDeducoes)).el("pDR"),
        decimal<N>("ValorDeducoes", M(Servico.Valores.ValorDeducoes)).el("vDR"),
        texto<N>("JustificativaDeducao", M(Servico.Valores.JustificativaDeducao)),
        decimal<N>("BaseCalculoPISCOFINS", M(Servico.Valores.BaseCalculoPisCofins)),
        decimal<N>("ValorPis", M(Servico.Valores.ValorPis)),
        decimal<N>("AliquotaPis", M(Servico.Valores.AliquotaPis)),
        codigoProvedor<N>("RetidoPis", M(Servico.Valores.RetidoPis), &P::SimNaoToStr, &P::StrToSimNao),
        decimal<N>("ValorCofins", M(Servico.Valores.ValorCofins)),
        decimal<N>("AliquotaCofins", M(Servico.Valores.AliquotaCofins)),
        codigoProvedor<N>("RetidoCofins", M(Servico.Valores.RetidoCofins), &P::SimNaoToStr, &P::StrToSimNao),
        decimal<N>("ValorInss", M(Servico.Valores.ValorInss)),
        decimal<N>("AliquotaInss", M(Servico.Valores.AliquotaInss)),
        codigoProvedor<N>("RetidoInss", M(Servico.Valores.RetidoInss), &P::SimNaoToStr, &P::StrToSimNao),
        decimal<N>("ValorIr", M(Servico.Valores.ValorIr)),
        decimal<N>("AliquotaIr", M(Servico.Valores.AliquotaIr)),
        codigoProvedor<N>("RetidoIr", M(Servico.Valores.RetidoIr), &P::SimNaoToStr, &P::StrToSimNao),
        decimal<N>("ValorCsll", M(Servico.Valores.ValorCsll)),
        decimal<N>("AliquotaCsll", M(Servico.Valores.AliquotaCsll)),
        codigoProvedor<N>("RetidoCsll", M(Servico.Valores.RetidoCsll), &P::SimNaoToStr, &P::StrToSimNao),
        codigoProvedor<N>("ISSRetido", M(Servico.Valores.IssRetido), &P::SituacaoTributariaToStr,
                          &P::StrToSituacaoTributaria, "0"),
        decimal<N>("AliquotaCpp", M(Servico.Valores.AliquotaCpp)),
        decimal<N>("ValorCpp", M(Servico.Valores.ValorCpp)),
        codigoProvedor<N>("RetidoCpp", M(Servico.Valores.RetidoCpp), &P::SimNaoToStr, &P::StrToSimNao),
        decimal<N>("valorOutrasRetencoes", M(Servico.Valores.valorOutrasRetencoes)),
        decimal<N>("OutrasRetencoes", M(Servico.Valores.OutrasRetencoes)),
        texto<N>("DescricaoOutrasRetencoes", M(Servico.Valores.DescricaoOutrasRetencoes)),
        decimal<N>("OutrosDescontos", M(Servico.Valores.OutrosDescontos)),
        decimal<N>("ValorRepasse", M(Servico.Valores.ValorRepasse)),
        decimal<N>("BaseCalculo", M(Servico.Valores.BaseCalculo)),
        decimal<N>("Aliquota", M(Servico.Valores.Aliquota)),
        decimal<N>("AliquotaSN", M(Servico.Valores.AliquotaSN)),
        decimal<N>("ValorIss", M(Servico.Valores.ValorIss)),
        decimal<N>("ValorIssRetido", M(Servico.Valores.ValorIssRetido)),
        decimal<N>("ValorLiquidoNfse", M(Servico.Valores.ValorLiquidoNfse)),
        decimal<N>("ValorTotalNotaFiscal", M(Servico.Valores.ValorTotalNotaFiscal)),
        decimal<N>("ValorTotalTributos", M(Servico.Valores.ValorTotalTributos)),
        decimal<N>("IrrfIndenizacao", M(Servico.Valores.IrrfIndenizacao)),
        decimal<N>("RetencoesFederais", M(Servico.Valores.RetencoesFederais)),
        decimal<N>("ValorIPI", M(Servico.Valores.ValorIPI)),
        decimal<N>("ValorInicialCobrado", M(Servico.Valores.ValorInicialCobrado)),
        decimal<N>("ValorFinalCobrado", M(Servico.Valores.ValorFinalCobrado)),
        decimal<N>("totalAproxTrib", M(Servico.Valores.totalAproxTrib)),
        texto<N>("dsImpostos", M(Servico.Valores.dsImpostos)).apenas(U::Lido),
        codigo<N>("CSTPis", M(Servico.Valores.CSTPis), &CSTPisToStr, &StrToCSTPis).apenas(U::Lido),
        codigo<N>("tpRetPisCofins", M(Servico.Valores.tpRetPisCofins), &tpRetPisCofinsToStr,
                  &StrTotpRetPisCofins)
            .apenas(U::Lido),
    };
    return c;
}

// The key UF maps to a field spelled Uf. The municipality code is text, as in the tables of the
// parties.
const Campos<N>& camposOrgaoGerador() {
    static const Campos<N> c = {texto<N>("CodigoMunicipio", M(OrgaoGerador.CodigoMunicipio)),
                                texto<N>("UF", M(OrgaoGerador.Uf))};
    return c;
}

// ---- tax reform

const Campos<TIBSCBSDPS>& camposIBSCBSDPS() {
    using T = TIBSCBSDPS;
    // The first six rows go both ways and have a name in the layout. The last four are read only
    // and have none, so they can steer the program from a file but are neither written back nor
    // listed by tabelasDescritas. indFinal, OperExterior and ConsumoPessoal load as "0" when
    // absent.
    static const Campos<T> c = {
        codigoEstrito<T>("finNFSe", M(finNFSe), &finNFSeToStr, &StrTofinNFSe, "").el("finNFSe"),
        codigoEstrito<T>("indFinal", M(indFinal), &indFinalToStr, &StrToindFinal, "0").el("indFinal"),
        texto<T>("cIndOp", M(cIndOp)).el("cIndOp"),
        codigoEstrito<T>("tpOper", M(tpOper), &tpOperGovNFSeToStr, &StrTotpOperGovNFSe, "").el("tpOper"),
        codigoEstrito<T>("tpEnteGov", M(tpEnteGov), &tpEnteGovToStr, &StrTotpEnteGov, "").el("tpEnteGov"),
        codigoEstrito<T>("indDest", M(indDest), &indDestToStr, &StrToindDest, "").el("indDest"),
        codigoEstrito<T>("OperExterior", M(OperExterior), &IndicadorToStr, &StrToIndicador, "0")
            .apenas(U::Lido),
        texto<T>("OperUF", M(OperUF)).apenas(U::Lido),
        texto<T>("OperxCidade", M(OperxCidade)).apenas(U::Lido),
        codigoEstrito<T>("ConsumoPessoal", M(ConsumoPessoal), &IndicadorToStr, &StrToIndicador, "0")
            .apenas(U::Lido),
    };
    return c;
}

// One referenced note per record; the list is made by repeating it.
const Campos<TgRefNFSeCollectionItem>& camposgRefNFSe() {
    using T = TgRefNFSeCollectionItem;
    static const Campos<T> c = {texto<T>("refNFSe", M(refNFSe)).el("refNFSe")};
    return c;
}

// Maps the usual party keys onto a record with layout names, so RazaoSocial fills xNome and
// Logradouro fills ender.xLgr. That lets a file use the same keys here as for Tomador.
const Campos<TDadosdaPessoa>& camposDestinatario() {
    using T = TDadosdaPessoa;
    // The address has a national and a foreign branch, merged here into one section.
    // CodigoMunicipio and CEP go to endNac, but CodigoPais and xMunicipio go to endExt, so a city
    // name given for a national address lands in endExt.xCidade. CodigoMunicipio is a number here,
    // while camposTomador treats it as text.
    static const Campos<T> c = {
        texto<T>("CNPJCPF", M(CNPJCPF)),
        texto<T>("NIF", M(NIF)).el("NIF"),
        codigo<T>("cNaoNIF", M(cNaoNIF), &NaoNIFToStr, &StrToNaoNIF, "0").el("cNaoNIF"),
        texto<T>("RazaoSocial", M(xNome)).el("xNome"),
        inteiro<T>("CodigoMunicipio", M(ender.endNac.cMun)).el("cMun"),
        texto<T>("CEP", M(ender.endNac.CEP)).el("CEP"),
        inteiro<T>("CodigoPais", M(ender.endExt.cPais)).el("cPais"),
        texto<T>("xMunicipio", M(ender.endExt.xCidade)).el("xCidade"),
        texto<T>("UF", M(ender.UF)),
        texto<T>("Logradouro", M(ender.xLgr)).el("xLgr"),
        texto<T>("Numero", M(ender.nro)).el("nro"),
        texto<T>("Complemento", M(ender.xCpl)).el("xCpl"),
        texto<T>("Bairro", M(ender.xBairro)).el("xBairro"),
        texto<T>("Telefone", M(fone)).el("fone"),
        texto<T>("Email", M(email)).el("email"),
        texto<T>("InscricaoMunicipal", M(IM)),
        texto<T>("InscricaoEstadual", M(IE)),
        texto<T>("xPais", M(xPais)),
        texto<T>("TipoServico", M(TipoServico)),
    };
    return c;
}

// National and foreign address keys stand side by side: CEP is for the first, cEndPost, xCidade
// and xEstProvReg for the second. Nothing here stops both from being filled. cCIB is text, whereas
// the key Cib of camposConstrucaoCivil is a number.
const Campos<TDadosimovel>& camposImovel() {
    using T = TDadosimovel;
    static const Campos<T> c = {
        texto<T>("inscImobFisc", M(inscImobFisc)).el("inscImobFisc"),
        texto<T>("cCIB", M(cCIB)).el("cCIB"),
        texto<T>("CEP", M(ender.CEP)).el("CEP"),
        texto<T>("Logradouro", M(ender.xLgr)).el("xLgr"),
        texto<T>("Numero", M(ender.nro)).el("nro"),
        texto<T>("Complemento", M(ender.xCpl)).el("xCpl"),
        texto<T>("Bairro", M(ender.xBairro)).el("xBairro"),
        texto<T>("cEndPost", M(ender.endExt.cEndPost)).el("cEndPost"),
        texto<T>("xCidade", M(ender.endExt.xCidade)).el("xCidade"),
        texto<T>("xEstProvReg", M(ender.endExt.xEstProvReg)).el("xEstProvReg"),
    };
    return c;
}

// A document is described by one of several nested objects, dFeNacional, docFiscalOutro or
// docOutro, plus its supplier in fornec, all merged into one section. The file does not say which
// object is meant; that shows only in which keys are filled, for example nDocFiscal for
// docFiscalOutro and nDoc for docOutro.
const Campos<TdocumentosCollectionItem>& camposDocumentos() {
    using T = TdocumentosCollectionItem;
    static const Campos<T> c = {
        codigoEstrito<T>("tipoChaveDFe", M(dFeNacional.tipoChaveDFe), &tipoChaveDFeToStr, &StrTotipoChaveDFe,
                         "")
            .el("tipoChaveDFe"),
        texto<T>("xTipoChaveDFe", M(dFeNacional.xtipoChaveDFe)).apenas(U::Lido).el("xTipoChaveDFe"),
        texto<T>("chaveDFe", M(dFeNacional.ChaveDFe)).el("chaveDFe"),
        inteiro<T>("cMunDocFiscal", M(docFiscalOutro.cMunDocFiscal)).el("cMunDocFiscal"),
        texto<T>("nDocFiscal", M(docFiscalOutro.nDocFiscal)).el("nDocFiscal"),
        texto<T>("xDocFiscal", M(docFiscalOutro.xDocFiscal)).el("xDocFiscal"),
        texto<T>("nDoc", M(docOutro.nDoc)).el("nDoc"),
        texto<T>("xDoc", M(docOutro.xDoc)).el("xDoc"),
        texto<T>("CNPJCPF", M(fornec.CNPJCPF)),
        texto<T>("NIF", M(fornec.NIF)).el("NIF"),
        codigo<T>("cNaoNIF", M(fornec.cNaoNIF), &NaoNIFToStr, &StrToNaoNIF).el("cNaoNIF"),
        texto<T>("xNome", M(fornec.xNome)).el("xNome"),
        data<T>("dtEmiDoc", M(dtEmiDoc)).el("dtEmiDoc"),
        data<T>("dtCompDoc", M(dtCompDoc)).el("dtCompDoc"),
        codigoEstrito<T>("tpReeRepRes", M(tpReeRepRes), &tpReeRepResToStr, &StrTotpReeRepRes, "")
            .el("tpReeRepRes"),
        texto<T>("xTpReeRepRes", M(xTpReeRepRes)).el("xTpReeRepRes"),
        decimal<T>("vlrReeRepRes", M(vlrReeRepRes)).el("vlrReeRepRes"),
    };
    return c;
}

// CST here uses the CSTIBSCBS conversions. campostribFederal has a key of the same name with
// CSTToStr, so a code must not be carried from one section to the other.
const Campos<TgIBSCBS>& camposgIBSCBS() {
    using T = TgIBSCBS;
    static const Campos<T> c = {
        codigoEstrito<T>("CST", M(CST), &CSTIBSCBSToStr, &StrToCSTIBSCBS, "").el("CST"),
        texto<T>("cClassTrib", M(cClassTrib)).el("cClassTrib"),
        codigoEstrito<T>("cCredPres", M(cCredPres), &cCredPresToStr, &StrTocCredPres, "").el("cCredPres"),
    };
    return c;
}

// CSTReg shares its conversion pair with CST of camposgIBSCBS, so a code added to that pair
// becomes valid for both.
const Campos<TgTribRegular>& camposgTribRegular() {
    using T = TgTribRegular;
    static const Campos<T> c = {
        codigoEstrito<T>("CSTReg", M(CSTReg), &CSTIBSCBSToStr, &StrToCSTIBSCBS, "").el("CSTReg"),
        texto<T>("cClassTribReg", M(cClassTribReg)).el("cClassTribReg"),
    };
    return c;
}

// Three separate percentages, for state, municipality and CBS. They are loaded independently, so
// one may be present without the others.
const Campos<TgDif>& camposgDif() {
    using T = TgDif;
    static const Campos<T> c = {decimal<T>("pDifUF", M(pDifUF)).el("pDifUF"),
                                decimal<T>("pDifMun", M(pDifMun)).el("pDifMun"),
                                decimal<T>("pDifCBS", M(pDifCBS)).el("pDifCBS")};
    return c;
}

// Holds the place of incidence and the reduction only; the amounts and rates are in
// camposIBSCBSValoresNFSE. The place code is a number and its name a separate text, with no check
// that they agree.
const Campos<TIBSCBSNfse>& camposIBSCBSNFSE() {
    using T = TIBSCBSNfse;
    static const Campos<T> c = {inteiro<T>("cLocalidadeIncid", M(cLocalidadeIncid)).el("cLocalidadeIncid"),
                                texto<T>("xLocalidadeIncid", M(xLocalidadeIncid)).el("xLocalidadeIncid"),
                                decimal<T>("pRedutor", M(pRedutor)).el("pRedutor")};
    return c;
}

// Three objects, uf, mun and fed, each give a rate, a reduction and an effective rate. The
// effective rate is carried and not worked out: with pIBSMun=2, pRedAliqMun=50 and pAliqEfetMun=1,
// the 1 comes from the record or the file.
const Campos<TvaloresIBSCBS>& camposIBSCBSValoresNFSE() {
    using T = TvaloresIBSCBS;
    static const Campos<T> c = {
        decimal<T>("vBC", M(vBC)).el("vBC"),
        decimal<T>("vCalcReeRepRes", M(vCalcReeRepRes)).el("vCalcReeRepRes"),
        decimal<T>("pIBSUF", M(uf.pIBSUF)).el("pIBSUF"),
        decimal<T>("pRedAliqUF", M(uf.pRedAliqUF)).el("pRedAliqUF"),
        decimal<T>("pAliqEfetUF", M(uf.pAliqEfetUF)).el("pAliqEfetUF"),
        decimal<T>("pIBSMun", M(mun.pIBSMun)).el("pIBSMun"),
        decimal<T>("pRedAliqMun", M(mun.pRedAliqMun)).el("pRedAliqMun"),
        decimal<T>("pAliqEfetMun", M(mun.pAliqEfetMun)).el("pAliqEfetMun"),
        decimal<T>("pCBS", M(fed.pCBS)).el("pCBS"),
        decimal<T>("pRedAliqCBS", M(fed.pRedAliqCBS)).el("pRedAliqCBS"),
        decimal<T>("pAliqEfetCBS", M(fed.pAliqEfetCBS)).el("pAliqEfetCBS"),
    };
    return c;
}

// A table with a single row, kept apart because the totals below it, camposTotgIBS and
// camposTotgCBS, have records of their own.
const Campos<TtotCIBS>& camposTotCIBS() {
    using T = TtotCIBS;
    static const Campos<T> c = {decimal<T>("vTotNF", M(vTotNF)).el("vTotNF")};
    return c;
}

// Pairs an effective rate with its tax for state, municipality and CBS. Its record differs from
// that of camposgTribRegular, which holds the codes, although both are listed under the group
// gTribRegular.
const Campos<TgTribRegularNFSe>& camposgTribRegularNFSe() {
    using T = TgTribRegularNFSe;
    static const Campos<T> c = {
        decimal<T>("pAliqEfeRegIBSUF", M(pAliqEfeRegIBSUF)).el("pAliqEfeRegIBSUF"),
        decimal<T>("vTribRegIBSUF", M(vTribRegIBSUF)).el("vTribRegIBSUF"),
        decimal<T>("pAliqEfeRegIBSMun", M(pAliqEfeRegIBSMun)).el("pAliqEfeRegIBSMun"),
        decimal<T>("vTribRegIBSMun", M(vTribRegIBSMun)).el("vTribRegIBSMun"),
        decimal<T>("pAliqEfeRegCBS", M(pAliqEfeRegCBS)).el("pAliqEfeRegCBS"),
        decimal<T>("vTribRegCBS", M(vTribRegCBS)).el("vTribRegCBS"),
    };
    return c;
}

// pIBSUF, pIBSMun and pCBS also occur in camposIBSCBSValoresNFSE, and the v keys in the total
// tables. The section name alone tells them apart, so these tables cannot be merged into one
// section.
const Campos<TgTribCompraGov>& camposgTribCompraGov() {
    using T = TgTribCompraGov;
    static const Campos<T> c = {
        decimal<T>("pIBSUF", M(pIBSUF)).el("pIBSUF"),    decimal<T>("vIBSUF", M(vIBSUF)).el("vIBSUF"),
        decimal<T>("pIBSMun", M(pIBSMun)).el("pIBSMun"), decimal<T>("vIBSMun", M(vIBSMun)).el("vIBSMun"),
        decimal<T>("pCBS", M(pCBS)).el("pCBS"),          decimal<T>("vCBS", M(vCBS)).el("vCBS"),
    };
    return c;
}

// Flattens the credit, state and municipal totals of gIBS into one section. vIBSTot is a field of
// its own: the table does not add vIBSUF and vIBSMun, so whoever fills the record must keep them
// consistent.
const Campos<TgIBS>& camposTotgIBS() {
    using T = TgIBS;
    static const Campos<T> c = {
        decimal<T>("vIBSTot", M(vIBSTot)).el("vIBSTot"),
        decimal<T>("pCredPresIBS", M(gIBSCredPres.pCredPresIBS)).el("pCredPresIBS"),
        decimal<T>("vCredPresIBS", M(gIBSCredPres.vCredPresIBS)).el("vCredPresIBS"),
        decimal<T>("vDifUF", M(gIBSUFTot.vDifUF)).el("vDifUF"),
        decimal<T>("vIBSUF", M(gIBSUFTot.vIBSUF)).el("vIBSUF"),
        decimal<T>("vDifMun", M(gIBSMunTot.vDifMun)).el("vDifMun"),
        decimal<T>("vIBSMun", M(gIBSMunTot.vIBSMun)).el("vIBSMun"),
    };
    return c;
}

// Counterpart of camposTotgIBS with one level of government, so the deferral and the tax sit
// directly in the record and only the credit is nested.
const Campos<TgCBS>& camposTotgCBS() {
    using T = TgCBS;
    static const Campos<T> c = {
        decimal<T>("vDifCBS", M(vDifCBS)).el("vDifCBS"),
        decimal<T>("vCBS", M(vCBS)).el("vCBS"),
        decimal<T>("pCredPresCBS", M(gCBSCredPres.pCredPresCBS)).el("pCredPresCBS"),
        decimal<T>("vCredPresCBS", M(gCBSCredPres.vCredPresCBS)).el("vCredPresCBS"),
    };
    return c;
}

// ---- the tables against the national layout

namespace nfse_ini_tabelas_servico_cpp {
// Reduces one typed table to a TabelaDescrita, which has no record type, so that tables over
// different records fit in one list. Of the ten rows of camposConstrucaoCivil three remain: chaves
// CodigoObra, inscImobFisc, Cib with elementos cObra, inscImobFisc, cCIB.
template <class T>
void descrever(std::vector<TabelaDescrita>& r, const char* secao, const char* grupo, const Campos<T>& c) {
    TabelaDescrita t{secao, grupo, {}, {}, {}};
    for (const CampoIni<T>& f : c) {
        // The test is for a null pointer: a row without el is known to the INI form but has no
        // counterpart in the layout. Use is not tested, so a read-only row with el, such as
        // xTipoChaveDFe, is kept.
        if (!f.elemento)
            continue;
        // The three lists are parallel: position i in each refers to the same row. They must be
        // filled together and after the test above, or keys would be matched with the wrong
        // elements.
        t.chaves << f.chaveTexto();
        t.elementos << QString::fromLatin1(f.elemento);
        t.formas.push_back(f.forma);
    }
    // A table without a single el name leaves no entry at all, so callers do not meet empty
    // descriptions, but get no notice either.
    if (!t.elementos.isEmpty())
        r.push_back(std::move(t));
}
} // namespace nfse_ini_tabelas_servico_cpp

// Pairs each table that has el names with its INI section and its group in the national layout.
// The pairing is made by hand, so a new table with el names has to be added here to be listed. The
// call also builds each of these tables if it was not yet in use.
std::vector<TabelaDescrita> tabelasDescritas() {
    std::vector<TabelaDescrita> r;
    descrever(r, "IdentificacaoNFSe", "infNFSe", camposIdentificacaoNFSe());
    descrever(r, "Emitente", "emit", camposEmitente());
    descrever(r, "ValoresNFSe", "infNFSe", camposValoresNFSe());
    descrever(r, "IdentificacaoRps", "infDPS", camposIdentificacaoRps());
    descrever(r, "NFSeSubstituicao", "subst", camposNFSeSubstituicao());
    descrever(r, "Prestador", "prest", camposPrestador());
    descrever(r, "Tomador", "toma", camposTomador());
    descrever(r, "Intermediario", "interm", camposIntermediario());
    descrever(r, "ComercioExterior", "comExt", camposComercioExterior());
    descrever(r, "ConstrucaoCivil", "obra", camposConstrucaoCivil());
    // Same section and group as the line before, so the result has two entries for
    // ConstrucaoCivil. A lookup that stops at the first match would miss the address keys.
    descrever(r, "ConstrucaoCivil", "obra", camposConstrucaoCivilEndereco());
    descrever(r, "Evento", "atvEvento", camposEvento());
    descrever(r, "InformacoesComplementares", "infoCompl", camposInformacoesComplementares());
    descrever(r, "gItemPed", "gItemPed", camposgItemPed());
    descrever(r, "DocumentosDeducoes", "docDedRed", camposDocumentosDeducoes());
    descrever(r, "DocumentosDeducoesFornecedor", "fornec", camposDocumentosDeducoesFornecedor());
    descrever(r, "tribMun", "tribMun", campostribMun());
    descrever(r, "tribFederal", "tribFed", campostribFederal());
    descrever(r, "totTrib", "totTrib", campostotTrib());
    descrever(r, "Servico", "serv", camposServico());
    descrever(r, "Valores", "valores", camposValores());
    descrever(r, "IBSCBSDPS", "IBSCBS", camposIBSCBSDPS());
    descrever(r, "gRefNFSe", "gRefNFSe", camposgRefNFSe());
    descrever(r, "Destinatario", "dest", camposDestinatario());
    descrever(r, "Imovel", "imovel", camposImovel());
    descrever(r, "Documentos", "documentos", camposDocumentos());
    descrever(r, "gIBSCBS", "gIBSCBS", camposgIBSCBS());
    descrever(r, "gTribRegular", "gTribRegular", camposgTribRegular());
    descrever(r, "gDif", "gDif", camposgDif());
    // The group IBSCBS also stands beside IBSCBSDPS, and valores and gTribRegular occur twice too,
    // so a group name alone does not identify an entry.
    descrever(r, "IBSCBSNFSE", "IBSCBS", camposIBSCBSNFSE());
    descrever(r, "IBSCBSValoresNFSE", "valores", camposIBSCBSValoresNFSE());
    descrever(r, "TotCIBS", "totCIBS", camposTotCIBS());
    descrever(r, "gTribRegularNFSe", "gTribRegular", camposgTribRegularNFSe());
    descrever(r, "gTribCompraGov", "gTribCompraGov", camposgTribCompraGov());
    descrever(r, "TotgIBS", "gIBS", camposTotgIBS());
    descrever(r, "TotgCBS", "gCBS", camposTotgCBS());
    return r;
}

} // namespace talvex::nfse::ini
