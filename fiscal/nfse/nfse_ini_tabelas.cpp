// The key tables of the NFS-e INI form. A row marked Escrito is written and never read (the reader skips
// it), one marked Lido is only read (the reader's own name for a field the writer writes under another, or a
// key only other programs write). A row's default is what the reader gives an absent key.

#include "fiscal/dfe/conversao.h"
#include "fiscal/nfse/nfse_ini_campos.h"

namespace talvex::nfse::ini {

namespace nfse_ini_tabelas_cpp {

using N = TNFSe;
using P = IRUVeNFSeXProvider;
using U = Uso;

// M(path) gives a row its accessor to the field at that path. The helpers below use a single
// accessor in both directions, reading m(o) to write the file and assigning m(o) to load it, so it
// has to yield the field itself and not a copy.
#define M TALVEX_NFSE_M

// Builds a text row whose line breaks are converted on the way to and from the file. It starts as
// an ordinary texto row, so the key and default stay those of texto, and just the two conversion
// functions are replaced. normalizar affects writing alone; reading is the same for both values.
template <class T, class A> CampoIni<T> textoQuebra(const char* chave, A m, bool normalizar) {
    CampoIni<T> c = texto<T>(chave, m);
    // m and normalizar are captured by value because the row lives in a static table and its
    // functions run long after this helper has returned. Capturing them by reference would leave
    // them dangling.
    c.escrever = [m, normalizar](const T& o, Contexto& x) {
        // The break text is taken from the context at writing time and not stored in the row, so
        // one shared table can serve providers with different breaks.
        return normalizar ? quebraNormalizadaParaProvedor(m(o), x.quebra)
                          : quebraParaProvedor(m(o), x.quebra);
    };
    // Undoes the provider's break before the text is stored. It has to see the same x.quebra the
    // text was written with, or the provider's marks would stay in the field.
    c.ler = [m](T& o, const QString& s, Contexto& x) {
        m(o) = quebraDoProvedor(s, x.quebra);
        // Any text is acceptable for this field, so the function reports success without a check.
        return true;
    };
    return c;
}

// Condition for date rows. A QDateTime that was never set is invalid and gives false here, which
// keeps an unset date from counting as a value.
bool valida(const QDateTime& d) {
    return d.isValid();
}

} // namespace nfse_ini_tabelas_cpp

using namespace nfse_ini_tabelas_cpp;

// The table is built on the first call, once even if several threads arrive together, and the same
// object is returned from then on. A caller may therefore keep the reference, and no data of a
// particular note may be stored in a row. The other table functions work the same way.
const Campos<N>& camposIdentificacaoNFSe() {
    // Top-level fields of the record are written and read here, while the rows taken from infNFSe
    // are written only. The id crosses that border: Id is written from infNFSe.ID, but ID is read
    // into InfID.ID, so loading a file does not fill infNFSe.ID. verAplic here is
    // infNFSe.verAplic; the one that can be read back belongs to camposIdentificacaoRps.
    static const Campos<N> c = {
        texto<N>("Numero", M(Numero)),
        texto<N>("NumeroLote", M(NumeroLote)),
        codigo<N>("StatusNFSe", M(SituacaoNfse), &StatusNFSeToStr, &StrToStatusNFSe),
        texto<N>("CodigoVerificacao", M(CodigoVerificacao)).se([](const N& n) {
            // False for an empty code, so that it gives no CodigoVerificacao line instead of a
            // blank one.
            return !n.CodigoVerificacao.isEmpty();
        }),
        texto<N>("Id", M(infNFSe.ID)).apenas(U::Escrito),
        texto<N>("ID", M(InfID.ID)).apenas(U::Lido),
        texto<N>("xLocEmi", M(infNFSe.xLocEmi)).apenas(U::Escrito).el("xLocEmi"),
        texto<N>("xLocPrestacao", M(infNFSe.xLocPrestacao)).apenas(U::Escrito).el("xLocPrestacao"),
        texto<N>("nNFSe", M(infNFSe.nNFSe)).apenas(U::Escrito).el("nNFSe"),
        inteiro<N>("cLocIncid", M(infNFSe.cLocIncid)).apenas(U::Escrito).el("cLocIncid"),
        texto<N>("xLocIncid", M(infNFSe.xLocIncid)).apenas(U::Escrito).el("xLocIncid"),
        texto<N>("xTribNac", M(infNFSe.xTribNac)).apenas(U::Escrito).el("xTribNac"),
        texto<N>("xTribMun", M(infNFSe.xTribMun)).apenas(U::Escrito).el("xTribMun"),
        texto<N>("xNBS", M(infNFSe.xNBS)).apenas(U::Escrito).el("xNBS"),
        texto<N>("verAplic", M(infNFSe.verAplic)).apenas(U::Escrito).el("verAplic"),
        codigo<N>("ambGer", M(infNFSe.ambGer), &ambGerToStr, &StrToambGer).apenas(U::Escrito).el("ambGer"),
        codigo<N>("tpEmis", M(infNFSe.tpEmis), &tpEmisToStr, &StrTotpEmis).apenas(U::Escrito).el("tpEmis"),
        codigo<N>("procEmi", M(infNFSe.procEmi), &procEmiToStr, &StrToprocEmi)
            .apenas(U::Escrito)
            .el("procEmi"),
        inteiro<N>("cStat", M(infNFSe.cStat)).apenas(U::Escrito).el("cStat"),
        dataHora<N>("dhProc", M(infNFSe.dhProc)).apenas(U::Escrito).el("dhProc"),
        texto<N>("nDFSe", M(infNFSe.nDFSe)).apenas(U::Escrito).el("nDFSe"),
        texto<N>("NfseSubstituida", M(NfseSubstituida)).se([](const N& n) {
            // The two substitution numbers are tested separately, so a note with NfseSubstituida
            // filled and NfseSubstituidora empty has just the first key.
            return !n.NfseSubstituida.isEmpty();
        }),
        texto<N>("NfseSubstituidora", M(NfseSubstituidora)).se([](const N& n) {
            return !n.NfseSubstituidora.isEmpty();
        }),
        decimal<N>("ValorCredito", M(ValorCredito)),
        texto<N>("ChaveAcesso", M(ChaveAcesso)),
        texto<N>("Link", M(Link)),
        texto<N>("DescricaoCodigoTributacaoMunicipio", M(DescricaoCodigoTributacaoMunicipio)),
        texto<N>("refNF", M(refNF)),
        codigo<N>("TipoEmissao", M(TipoEmissao), &TipoEmissaoToStr, &StrToTipoEmissao, "N"),
        codigo<N>("EmpreitadaGlobal", M(EmpreitadaGlobal), &EmpreitadaGlobalToStr, &StrToEmpreitadaGlobal,
                  "2"),
        texto<N>("ModeloNFSe", M(ModeloNFSe)),
        codigo<N>("Canhoto", M(Canhoto), &CanhotoToStr, &StrToCanhoto, "0"),
        texto<N>("Assinatura", M(Assinatura)).se([](const N& n) {
            // Trimmed first, so a signature made up of blanks or line ends counts as no signature.
            return !n.Assinatura.trimmed().isEmpty();
        }),
        codigoProvedor<N>("Transacao", M(Transacao), &P::SimNaoToStr, &P::StrToSimNao, "1"),
    };
    return c;
}

// Flattens infNFSe.Emit, whose identification, address and contact are separate objects, into one
// section. Keys are unique per section only: Numero is the street number here and the note's
// number in camposIdentificacaoNFSe. Unlike the infNFSe rows of that table, these are also read
// back. el pairs a key with its name in the national layout, such as Logradouro with xLgr.
const Campos<N>& camposEmitente() {
    static const Campos<N> c = {
        texto<N>("CNPJCPF", M(infNFSe.Emit.Identificacao.CpfCnpj)),
        texto<N>("InscricaoMunicipal", M(infNFSe.Emit.Identificacao.InscricaoMunicipal)).el("IM"),
        texto<N>("RazaoSocial", M(infNFSe.Emit.RazaoSocial)).el("xNome"),
        texto<N>("NomeFantasia", M(infNFSe.Emit.NomeFantasia)).el("xFant"),
        texto<N>("Logradouro", M(infNFSe.Emit.Endereco.Endereco)).el("xLgr"),
        texto<N>("Numero", M(infNFSe.Emit.Endereco.Numero)).el("nro"),
        texto<N>("Complemento", M(infNFSe.Emit.Endereco.Complemento)).el("xCpl"),
        texto<N>("Bairro", M(infNFSe.Emit.Endereco.Bairro)).el("xBairro"),
        texto<N>("CodigoMunicipio", M(infNFSe.Emit.Endereco.CodigoMunicipio)).el("cMun"),
        texto<N>("CEP", M(infNFSe.Emit.Endereco.CEP)).el("CEP"),
        texto<N>("xMunicipio", M(infNFSe.Emit.Endereco.xMunicipio)),
        texto<N>("UF", M(infNFSe.Emit.Endereco.UF)).el("UF"),
        texto<N>("Telefone", M(infNFSe.Emit.Contato.Telefone)).el("fone"),
        texto<N>("Email", M(infNFSe.Emit.Contato.Email)).el("email"),
    };
    return c;
}

// Carries two sets of amounts that look alike. The first four rows use ValoresNfse in both
// directions; the rest are written only, nearly all from infNFSe.valores. A file with
// BaseCalculo=100 and vBC=90 therefore loads 100 into ValoresNfse.BaseCalculo and leaves
// infNFSe.valores.BaseCalculo untouched. xOutInf repeats OutrasInformacoes, which is read through
// camposIdentificacaoRps.
const Campos<N>& camposValoresNFSe() {
    static const Campos<N> c = {
        decimal<N>("BaseCalculo", M(ValoresNfse.BaseCalculo)),
        decimal<N>("Aliquota", M(ValoresNfse.Aliquota)),
        decimal<N>("ValorLiquidoNfse", M(ValoresNfse.ValorLiquidoNfse)),
        decimal<N>("ValorIss", M(ValoresNfse.ValorIss)),
        decimal<N>("vCalcDR", M(infNFSe.valores.vCalcDR)).apenas(U::Escrito).el("vCalcDR"),
        texto<N>("tpBM", M(infNFSe.valores.tpBM)).apenas(U::Escrito).el("tpBM"),
        decimal<N>("vCalcBM", M(infNFSe.valores.vCalcBM)).apenas(U::Escrito).el("vCalcBM"),
        decimal<N>("vBC", M(infNFSe.valores.BaseCalculo)).apenas(U::Escrito).el("vBC"),
        decimal<N>("pAliqAplic", M(infNFSe.valores.Aliquota)).apenas(U::Escrito).el("pAliqAplic"),
        decimal<N>("vISSQN", M(infNFSe.valores.ValorIss)).apenas(U::Escrito).el("vISSQN"),
        decimal<N>("vTotalRet", M(infNFSe.valores.vTotalRet)).apenas(U::Escrito).el("vTotalRet"),
        decimal<N>("vLiq", M(infNFSe.valores.ValorLiquidoNfse)).apenas(U::Escrito).el("vLiq"),
        texto<N>("xOutInf", M(OutrasInformacoes)).apenas(U::Escrito).el("xOutInf"),
    };
    return c;
}

// Two similar keys go to different fields: CodigoCancelamento is the record's own, while CodCancel
// is the one inside NfseCancelamento.Pedido. Sucesso defaults to "1", so a section that is read
// without that key does not load as a failed cancellation. No row has an el name, so the table
// does not appear in tabelasDescritas.
const Campos<N>& camposNFSeCancelamento() {
    static const Campos<N> c = {
        texto<N>("MotivoCancelamento", M(MotivoCancelamento)),
        texto<N>("JustificativaCancelamento", M(JustificativaCancelamento)),
        texto<N>("CodigoCancelamento", M(CodigoCancelamento)),
        texto<N>("NumeroNFSe", M(NfseCancelamento.Pedido.IdentificacaoNfse.Numero)),
        texto<N>("CNPJ", M(NfseCancelamento.Pedido.IdentificacaoNfse.Cnpj)),
        texto<N>("InscricaoMunicipal", M(NfseCancelamento.Pedido.IdentificacaoNfse.InscricaoMunicipal)),
        texto<N>("CodigoMunicipio", M(NfseCancelamento.Pedido.IdentificacaoNfse.CodigoMunicipio)),
        texto<N>("CodCancel", M(NfseCancelamento.Pedido.CodigoCancelamento)),
        booleano<N>("Sucesso", M(NfseCancelamento.Sucesso), "1"),
        dataHora<N>("DataHora", M(NfseCancelamento.DataHora)),
    };
    return c;
}

// Rows run in table order, which matters for the two emission dates, so new rows must not be put
// between or before them without checking that dependency. Key names also differ from fields by
// case alone: DataEmissaoRPS fills DataEmissaoRps.
const Campos<N>& camposIdentificacaoRps() {
    // Numero and Serie default to "0", so a section without them still loads a number and a
    // series. The tax-burden keys, such as ValorCargaTributaria, fill top-level fields here;
    // camposServico uses the same key names for the fields of Servico. OutrasInformacoes passes
    // false to textoQuebra, which picks the conversion without normalisation when writing.
    static const Campos<N> c = {
        texto<N>("Numero", M(IdentificacaoRps.Numero), "0").el("nDPS"),
        texto<N>("Serie", M(IdentificacaoRps.Serie), "0").el("serie"),
        // DataEmissao comes first: an empty DataEmissaoRps takes its value (code of the reader).
        dataHora<N>("DataEmissao", M(DataEmissao), nullptr, nullptr).apenas(U::Lido),
        dataHora<N>("DataEmissaoRPS", M(DataEmissaoRps), nullptr, nullptr).el("dhEmi"),
        dataHora<N>("Competencia", M(Competencia), nullptr, nullptr).el("dCompet"),
        texto<N>("verAplic", M(verAplic), "RUVeNFSeX-1.00").el("verAplic"),
        codigo<N>("tpEmit", M(tpEmit), &tpEmitToStr, &StrTotpEmit).apenas(U::Escrito).el("tpEmit"),
        CampoIni<N>{"cMotivoEmisTI", Forma::Codigo, "", "cMotivoEmisTI", U::Escrito,
                    [](const N& n, Contexto&) { return cMotivoEmisTIToStr(n.cMotivoEmisTI); },
                    [](N& n, const QString& s, Contexto&) {
                        // This row is spelled out as a CampoIni instead of going through codigo,
                        // so its values depend on the member order of that struct. The conversion
                        // has no way to signal a bad text here and the function returns true
                        // whatever s holds. As the row is Escrito, the reader does not reach it.
                        n.cMotivoEmisTI = StrTocMotivoEmisTI(s);
                        return true;
                    }},
        texto<N>("cLocEmi", M(cLocEmi)).apenas(U::Escrito).el("cLocEmi"),
        codigoProvedor<N>("SituacaoTrib", M(SituacaoTrib), &P::SituacaoTribToStr, &P::StrToSituacaoTrib,
                          "tp"),
        codigoProvedor<N>("Producao", M(Producao), &P::SimNaoToStr, &P::StrToSimNao, "1"),
        codigoProvedor<N>("Status", M(StatusRps), &P::StatusRPSToStr, &P::StrToStatusRPS, "1"),
        textoQuebra<N>("OutrasInformacoes", M(OutrasInformacoes), false),
        codigoProvedor<N>("TipoTributacaoRps", M(TipoTributacaoRPS), &P::TipoTributacaoRPSToStr,
                          &P::StrToTipoTributacaoRPS, nullptr),
        texto<N>("TipoRecolhimento", M(TipoRecolhimento)),
        texto<N>("SeriePrestacao", M(SeriePrestacao)),
        texto<N>("IdentificacaoRemessa", M(IdentificacaoRemessa)),
        codigoProvedor<N>("Tipo", M(IdentificacaoRps.Tipo), &P::TipoRPSToStr, &P::StrToTipoRPS, "1"),
        data<N>("Vencimento", M(Vencimento), nullptr, nullptr),
        data<N>("DataPagamento", M(DataPagamento), nullptr, nullptr),
        dataHora<N>("dhRecebimento", M(dhRecebimento), nullptr, nullptr),
        dataHora<N>("DataFatoGerador", M(DataFatoGerador), nullptr, nullptr).apenas(U::Lido),
        codigo<N>("NaturezaOperacao", M(NaturezaOperacao), &NaturezaOperacaoToStr, &StrToNaturezaOperacao,
                  "0"),
        decimal<N>("PercentualCargaTributaria", M(PercentualCargaTributaria)),
        decimal<N>("ValorCargaTributaria", M(ValorCargaTributaria)),
        decimal<N>("PercentualCargaTributariaMunicipal", M(PercentualCargaTributariaMunicipal)),
        decimal<N>("ValorCargaTributariaMunicipal", M(ValorCargaTributariaMunicipal)),
        decimal<N>("PercentualCargaTributariaEstadual", M(PercentualCargaTributariaEstadual)),
        decimal<N>("ValorCargaTributariaEstadual", M(ValorCargaTributariaEstadual)),
        codigo<N>("RegRec", M(RegRec), &RegRecToStr, &StrToRegRec),
        codigo<N>("FrmRec", M(FrmRec), &FrmRecToStr, &StrToFrmRec),
        texto<N>("InformacoesComplementares", M(InformacoesComplementares)),
        inteiro<N>("Situacao", M(Situacao)),
        texto<N>("EqptoRecibo", M(EqptoRecibo)),
        inteiro<N>("TipoNota", M(TipoNota)),
        texto<N>("SiglaUF", M(SiglaUF)),
        inteiro<N>("EspecieDocumento", M(EspecieDocumento)),
        inteiro<N>("SerieTalonario", M(SerieTalonario)),
        inteiro<N>("FormaPagamento", M(FormaPagamento)),
        inteiro<N>("NumeroParcelas", M(NumeroParcelas)),
        inteiro<N>("id_sis_legado", M(id_sis_legado)),
        codigoProvedor<N>("DeducaoMateriais", M(DeducaoMateriais), &P::SimNaoToStr, &P::StrToSimNao),
    };
    return c;
}

// All three rows are written only, so loading a file leaves subst as it was. The number of the
// replaced note that can be read back is NfseSubstituida in camposIdentificacaoNFSe.
const Campos<N>& camposNFSeSubstituicao() {
    static const Campos<N> c = {
        texto<N>("chSubstda", M(subst.chSubstda)).apenas(U::Escrito).el("chSubstda"),
        codigo<N>("cMotivo", M(subst.cMotivo), &cMotivoToStr, &StrTocMotivo).apenas(U::Escrito).el("cMotivo"),
        texto<N>("xMotivo", M(subst.xMotivo)).apenas(U::Escrito).el("xMotivo"),
    };
    return c;
}

// Repeats three keys of camposIdentificacaoRps for another RPS, with the same default "1" for
// Tipo. Numero and Serie have no "0" default here, unlike in that table.
const Campos<N>& camposRpsSubstituido() {
    static const Campos<N> c = {
        texto<N>("Numero", M(RpsSubstituido.Numero)),
        texto<N>("Serie", M(RpsSubstituido.Serie)),
        codigoProvedor<N>("Tipo", M(RpsSubstituido.Tipo), &P::TipoRPSToStr, &P::StrToTipoRPS, "1"),
    };
    return c;
}

namespace nfse_ini_tabelas_cpp {
// Shared by camposPrestador and camposTomador so that both show the same list of person types. It
// is a constant pointer to a literal, ready before any table is built. The using directive above
// also covers names added by reopening the namespace.
const char* const kLegendaPessoa =
    "1=PF Nao Identificada; 2=PF; 3=PJ do Municipio; 4=PJ fora Municipio; 5=PJ fora Pais";
}

// CNPJCPF and CNPJ fill the same field, as do RegimeEspTrib and Regime, and these rows pass
// nullptr as default. With a text default, the later key would overwrite the earlier one when
// absent: after CNPJCPF=123 and no CNPJ line, the field would lose 123. Keep nullptr on both rows
// of a pair.
const Campos<N>& camposPrestador() {
    // Not every row belongs to Prestador: the Simples Nacional, tax regime and
    // IncentivadorCultural fields sit at the top of the record. The key OptanteSN does not fill
    // the field OptanteSN; it fills OptanteSimplesNacional, while the field OptanteSN travels
    // under opSimpNac. The defaults differ as well, "1" for the first and "2" for the second.
    static const Campos<N> c = {
        codigoProvedor<N>("TipoPessoa", M(Prestador.IdentificacaoPrestador.Tipo), &P::TipoPessoaToStr,
                          &P::StrToTipoPessoa)
            .comLegenda(kLegendaPessoa),
        // Written as CNPJCPF; the reader also takes its own CNPJ (code of the reader picks the default).
        texto<N>("CNPJCPF", M(Prestador.IdentificacaoPrestador.CpfCnpj), nullptr),
        texto<N>("CNPJ", M(Prestador.IdentificacaoPrestador.CpfCnpj), nullptr).apenas(U::Lido),
        texto<N>("InscricaoMunicipal", M(Prestador.IdentificacaoPrestador.InscricaoMunicipal)).el("IM"),
        texto<N>("InscricaoEstadual", M(Prestador.IdentificacaoPrestador.InscricaoEstadual)),
        texto<N>("NIF", M(Prestador.IdentificacaoPrestador.Nif)).el("NIF"),
        codigo<N>("cNaoNIF", M(Prestador.IdentificacaoPrestador.cNaoNIF), &NaoNIFToStr, &StrToNaoNIF, "0")
            .el("cNaoNIF"),
        texto<N>("CAEPF", M(Prestador.IdentificacaoPrestador.CAEPF)).el("CAEPF"),
        texto<N>("RazaoSocial", M(Prestador.RazaoSocial)).el("xNome"),
        texto<N>("NomeFantasia", M(Prestador.NomeFantasia)),
        texto<N>("TipoLogradouro", M(Prestador.Endereco.TipoLogradouro)),
        texto<N>("CodigoMunicipio", M(Prestador.Endereco.CodigoMunicipio)).el("cMun"),
        texto<N>("CEP", M(Prestador.Endereco.CEP)).el("CEP"),
        inteiro<N>("CodigoPais", M(Prestador.Endereco.CodigoPais)),
        texto<N>("xPais", M(Prestador.Endereco.xPais)),
        texto<N>("xMunicipio", M(Prestador.Endereco.xMunicipio)),
        texto<N>("UF", M(Prestador.Endereco.UF)),
        texto<N>("Logradouro", M(Prestador.Endereco.Endereco)).el("xLgr"),
        texto<N>("Numero", M(Prestador.Endereco.Numero)).el("nro"),
        texto<N>("Complemento", M(Prestador.Endereco.Complemento)).el("xCpl"),
        texto<N>("Bairro", M(Prestador.Endereco.Bairro)).el("xBairro"),
        texto<N>("DDD", M(Prestador.Contato.DDD)),
        texto<N>("Telefone", M(Prestador.Contato.Telefone)).el("fone"),
        texto<N>("Email", M(Prestador.Contato.Email)).el("email"),
        texto<N>("xSite", M(Prestador.Contato.xSite)),
        codigo<N>("opSimpNac", M(OptanteSN), &OptanteSNToStr, &StrToOptanteSN, "2")
            .el("opSimpNac")
            .comLegenda("1=Nao Optante; 2=OptanteMEI; 3 =Optante MEEPP"),
        codigoProvedor<N>("OptanteSN", M(OptanteSimplesNacional), &P::SimNaoToStr, &P::StrToSimNao, "1"),
        codigoProvedor<N>("OptanteMEISimei", M(OptanteMEISimei), &P::SimNaoToStr, &P::StrToSimNao),
        codigo<N>("RegimeApuracaoSN", M(RegimeApuracaoSN), &RegimeApuracaoSNToStr, &StrToRegimeApuracaoSN,
                  nullptr)
            .el("regApTribSN"),
        // Written as RegimeEspTrib; the reader's own key Regime counts when present.
        codigoProvedor<N>("RegimeEspTrib", M(RegimeEspecialTributacao), &P::RegimeEspecialTributacaoToStr,
                          &P::StrToRegimeEspecialTributacao, nullptr)
            .el("regEspTrib"),
        codigoProvedor<N>("Regime", M(RegimeEspecialTributacao), &P::RegimeEspecialTributacaoToStr,
                          &P::StrToRegimeEspecialTributacao, nullptr)
            .apenas(U::Lido),
        dataHora<N>("DataOptanteSimplesNacional", M(DataOptanteSimplesNacional)).se([](const N& n) {
            // The date row exists for a set date only, so an unset one is not written as a
            // meaningless value.
            return valida(n.DataOptanteSimplesNacional);
        }),
        texto<N>("crc", M(Prestador.crc)),
        texto<N>("crc_estado", M(Prestador.crc_estado)),
        codigoProvedor<N>("IncentivadorCultural", M(IncentivadorCultural), &P::SimNaoToStr, &P::StrToSimNao,
                          "1"),
        texto<N>("Anexo", M(Prestador.Anexo)).se([](const N& n) { return !n.Prestador.Anexo.isEmpty(); }),
        decimal<N>("ValorReceitaBruta", M(Prestador.ValorReceitaBruta)).se([](const N& n) {
            // Zero counts as not informed, so a revenue of 0 gives no key while 0.01 does.
            return n.Prestador.ValorReceitaBruta > 0;
        }),
        data<N>("DataInicioAtividade", M(Prestador.DataInicioAtividade)).se([](const N& n) {
            return valida(n.Prestador.DataInicioAtividade);
        }),
    };
    return c;
}

// TipoPessoa and its read-only twin Tipo fill one field, so both carry nullptr as default and an
// absent key cannot wipe what the other loaded. CNPJCPF has no twin here and keeps the ordinary
// default, unlike in camposPrestador. AtualizaTomador and TomadorExterior share the same
// conversions but default to different codes, "1" and "2".
const Campos<N>& camposTomador() {
    static const Campos<N> c = {
        codigoProvedor<N>("TipoPessoa", M(Tomador.IdentificacaoTomador.Tipo), &P::TipoPessoaToStr,
                          &P::StrToTipoPessoa, nullptr)
            .comLegenda(kLegendaPessoa),
        codigoProvedor<N>("Tipo", M(Tomador.IdentificacaoTomador.Tipo), &P::TipoPessoaToStr,
                          &P::StrToTipoPessoa, nullptr)
            .apenas(U::Lido),
        texto<N>("CNPJCPF", M(Tomador.IdentificacaoTomador.CpfCnpj)),
        texto<N>("InscricaoMunicipal", M(Tomador.IdentificacaoTomador.InscricaoMunicipal)).el("IM"),
        texto<N>("InscricaoEstadual", M(Tomador.IdentificacaoTomador.InscricaoEstadual)),
        texto<N>("NIF", M(Tomador.IdentificacaoTomador.Nif)).el("NIF"),
        codigo<N>("cNaoNIF", M(Tomador.IdentificacaoTomador.cNaoNIF), &NaoNIFToStr, &StrToNaoNIF, "0")
            .el("cNaoNIF"),
        texto<N>("CAEPF", M(Tomador.IdentificacaoTomador.CAEPF)).el("CAEPF"),
        texto<N>("DocEstrangeiro", M(Tomador.IdentificacaoTomador.DocEstrangeiro)),
        texto<N>("RazaoSocial", M(Tomador.RazaoSocial)).el("xNome"),
        texto<N>("NomeFantasia", M(Tomador.NomeFantasia)),
        codigoProvedor<N>("EnderecoInformado", M(Tomador.Endereco.EnderecoInformado), &P::SimNaoOpcToStr,
                          &P::StrToSimNaoOpc),
        texto<N>("TipoLogradouro", M(Tomador.Endereco.TipoLogradouro)),
        texto<N>("CodigoMunicipio", M(Tomador.Endereco.CodigoMunicipio)).el("cMun"),
        texto<N>("CEP", M(Tomador.Endereco.CEP)).el("CEP"),
        inteiro<N>("CodigoPais", M(Tomador.Endereco.CodigoPais)),
        texto<N>("xPais", M(Tomador.Endereco.xPais)),
        texto<N>("xMunicipio", M(Tomador.Endereco.xMunicipio)),
        texto<N>("UF", M(Tomador.Endereco.UF)),
        texto<N>("Logradouro", M(Tomador.Endereco.Endereco)).el("xLgr"),
        texto<N>("Numero", M(Tomador.Endereco.Numero)).el("nro"),
        texto<N>("Complemento", M(Tomador.Endereco.Complemento)).el("xCpl"),
        texto<N>("Bairro", M(Tomador.Endereco.Bairro)).el("xBairro"),
        texto<N>("TipoBairro", M(Tomador.Endereco.TipoBairro)),
        texto<N>("PontoReferencia", M(Tomador.Endereco.PontoReferencia)),
        texto<N>("TipoTelefone", M(Tomador.Contato.TipoTelefone)),
        texto<N>("DDD", M(Tomador.Contato.DDD)),
        texto<N>("Telefone", M(Tomador.Contato.Telefone)).el("fone"),
        texto<N>("Email", M(Tomador.Contato.Email)).el("email"),
        codigoProvedor<N>("AtualizaTomador", M(Tomador.AtualizaTomador), &P::SimNaoToStr, &P::StrToSimNao,
                          "1"),
        codigoProvedor<N>("TomadorExterior", M(Tomador.TomadorExterior), &P::SimNaoToStr, &P::StrToSimNao,
                          "2"),
    };
    return c;
}

// Close to camposTomador, but not interchangeable with it: there is no person type, and xPais is
// written without being read back, while CodigoPais goes both ways. IssRetido uses the
// SituacaoTributaria conversions, not the SimNao ones, so its codes are those of the tax
// situation.
const Campos<N>& camposIntermediario() {
    static const Campos<N> c = {
        texto<N>("CNPJCPF", M(Intermediario.Identificacao.CpfCnpj)),
        texto<N>("InscricaoMunicipal", M(Intermediario.Identificacao.InscricaoMunicipal)).el("IM"),
        texto<N>("NIF", M(Intermediario.Identificacao.Nif)).el("NIF"),
        codigo<N>("cNaoNIF", M(Intermediario.Identificacao.cNaoNIF), &NaoNIFToStr, &StrToNaoNIF, "0")
            .el("cNaoNIF"),
        texto<N>("CAEPF", M(Intermediario.Identificacao.CAEPF)).el("CAEPF"),
        texto<N>("RazaoSocial", M(Intermediario.RazaoSocial)).el("xNome"),
        texto<N>("CodigoMunicipio", M(Intermediario.Endereco.CodigoMunicipio)).el("cMun"),
        texto<N>("CEP", M(Intermediario.Endereco.CEP)).el("CEP"),
        inteiro<N>("CodigoPais", M(Intermediario.Endereco.CodigoPais)),
        texto<N>("xPais", M(Intermediario.Endereco.xPais)).apenas(U::Escrito),
        texto<N>("xMunicipio", M(Intermediario.Endereco.xMunicipio)),
        texto<N>("UF", M(Intermediario.Endereco.UF)),
        texto<N>("Logradouro", M(Intermediario.Endereco.Endereco)).el("xLgr"),
        texto<N>("Numero", M(Intermediario.Endereco.Numero)).el("nro"),
        texto<N>("Complemento", M(Intermediario.Endereco.Complemento)).el("xCpl"),
        texto<N>("Bairro", M(Intermediario.Endereco.Bairro)).el("xBairro"),
        texto<N>("Telefone", M(Intermediario.Contato.Telefone)).el("fone"),
        texto<N>("Email", M(Intermediario.Contato.Email)).el("email"),
        codigoProvedor<N>("IssRetido", M(Intermediario.IssRetido), &P::SituacaoTributariaToStr,
                          &P::StrToSituacaoTributaria),
    };
    return c;
}

// Each key here is also the name in the national layout, so key and el must be changed together.
// The rows are read as well as written.
const Campos<N>& camposComercioExterior() {
    static const Campos<N> c = {
        codigo<N>("mdPrestacao", M(Servico.comExt.mdPrestacao), &mdPrestacaoToStr, &StrTomdPrestacao)
            .el("mdPrestacao"),
        codigo<N>("vincPrest", M(Servico.comExt.vincPrest), &vincPrestToStr, &StrTovincPrest).el("vincPrest"),
        inteiro<N>("tpMoeda", M(Servico.comExt.tpMoeda)).el("tpMoeda"),
        decimal<N>("vServMoeda", M(Servico.comExt.vServMoeda)).el("vServMoeda"),
        codigo<N>("mecAFComexP", M(Servico.comExt.mecAFComexP), &mecAFComexPToStr, &StrTomecAFComexP)
            .el("mecAFComexP"),
        codigo<N>("mecAFComexT", M(Servico.comExt.mecAFComexT), &mecAFComexTToStr, &StrTomecAFComexT)
            .el("mecAFComexT"),
        codigo<N>("movTempBens", M(Servico.comExt.movTempBens), &MovTempBensToStr, &StrToMovTempBens)
            .el("movTempBens"),
        texto<N>("nDI", M(Servico.comExt.nDI)).el("nDI"),
        texto<N>("nRE", M(Servico.comExt.nRE)).el("nRE"),
        inteiro<N>("mdic", M(Servico.comExt.mdic)).el("mdic"),
    };
    return c;
}

// Only CodigoObra, inscImobFisc and Cib have an el name, the last one as cCIB.
// TipoIdentificacaoObra is written from ConstrucaoCivil.Tipo and not read, so the type in the
// record does not come from this table on loading. The address is kept in
// camposConstrucaoCivilEndereco.
const Campos<N>& camposConstrucaoCivil() {
    static const Campos<N> c = {
        inteiro<N>("TipoIdentificacaoObra", M(ConstrucaoCivil.Tipo)).apenas(U::Escrito),
        texto<N>("CodigoObra", M(ConstrucaoCivil.CodigoObra)).el("cObra"),
        texto<N>("Art", M(ConstrucaoCivil.Art)),
        texto<N>("nCei", M(ConstrucaoCivil.nCei)),
        texto<N>("nProj", M(ConstrucaoCivil.nProj)),
        texto<N>("nMatri", M(ConstrucaoCivil.nMatri)),
        texto<N>("nNumeroEncapsulamento", M(ConstrucaoCivil.nNumeroEncapsulamento)),
        texto<N>("inscImobFisc", M(ConstrucaoCivil.inscImobFisc)).el("inscImobFisc"),
        inteiro<N>("Cib", M(ConstrucaoCivil.Cib)).el("cCIB"),
        inteiro<N>("ObrasOpcao", M(ConstrucaoCivil.infobrasopcao)),
    };
    return c;
}

// Separate from camposConstrucaoCivil, though tabelasDescritas lists both under the section
// ConstrucaoCivil. As the two share a section, a key added here must not already exist there.
const Campos<N>& camposConstrucaoCivilEndereco() {
    static const Campos<N> c = {
        texto<N>("CEP", M(ConstrucaoCivil.Endereco.CEP)).el("CEP"),
        texto<N>("xMunicipio", M(ConstrucaoCivil.Endereco.xMunicipio)),
        texto<N>("CodigoMunicipio", M(ConstrucaoCivil.Endereco.CodigoMunicipio)),
        texto<N>("UF", M(ConstrucaoCivil.Endereco.UF)),
        texto<N>("Logradouro", M(ConstrucaoCivil.Endereco.Endereco)).el("xLgr"),
        texto<N>("Numero", M(ConstrucaoCivil.Endereco.Numero)).el("nro"),
        texto<N>("Complemento", M(ConstrucaoCivil.Endereco.Complemento)).el("xCpl"),
        texto<N>("Bairro", M(ConstrucaoCivil.Endereco.Bairro)).el("xBairro"),
    };
    return c;
}

// Event data and event address lie in one section, so CEP and Numero refer to the place of the
// event. xNome keeps its layout name as key, while the tables of the parties use RazaoSocial for
// xNome.
const Campos<N>& camposEvento() {
    static const Campos<N> c = {
        texto<N>("xNome", M(Servico.Evento.xNome)).el("xNome"),
        data<N>("dtIni", M(Servico.Evento.dtIni)).el("dtIni"),
        data<N>("dtFim", M(Servico.Evento.dtFim)).el("dtFim"),
        texto<N>("idAtvEvt", M(Servico.Evento.idAtvEvt)).el("idAtvEvt"),
        inteiro<N>("AtividadeEventoOpcao", M(Servico.Evento.infoatividadeeventoopcao)),
        texto<N>("CEP", M(Servico.Evento.Endereco.CEP)).el("CEP"),
        texto<N>("CodigoMunicipio", M(Servico.Evento.Endereco.CodigoMunicipio)),
        texto<N>("xMunicipio", M(Servico.Evento.Endereco.xMunicipio)),
        texto<N>("UF", M(Servico.Evento.Endereco.UF)),
        texto<N>("Logradouro", M(Servico.Evento.Endereco.Endereco)).el("xLgr"),
        texto<N>("Numero", M(Servico.Evento.Endereco.Numero)).el("nro"),
        texto<N>("Complemento", M(Servico.Evento.Endereco.Complemento)).el("xCpl"),
        texto<N>("Bairro", M(Servico.Evento.Endereco.Bairro)).el("xBairro"),
    };
    return c;
}

// Written only, so a loaded file leaves Servico.infoCompl unchanged. The key
// InformacoesComplementares of camposIdentificacaoRps is a different, top-level field, despite
// sharing its name with this section.
const Campos<N>& camposInformacoesComplementares() {
    static const Campos<N> c = {
        texto<N>("idDocTec", M(Servico.infoCompl.idDocTec)).apenas(U::Escrito).el("idDocTec"),
        texto<N>("docRef", M(Servico.infoCompl.docRef)).apenas(U::Escrito).el("docRef"),
        texto<N>("xPed", M(Servico.infoCompl.xPed)).apenas(U::Escrito).el("xPed"),
        texto<N>("xInfComp", M(Servico.infoCompl.xInfComp)).apenas(U::Escrito).el("xInfComp"),
    };
    return c;
}

// Describes a single order item, since the record type is the collection's item and not the note.
const Campos<TgItemPedCollectionItem>& camposgItemPed() {
    using T = TgItemPedCollectionItem;
    static const Campos<T> c = {texto<T>("xItemPed", M(xItemPed)).apenas(U::Escrito).el("xItemPed")};
    return c;
}

// Covers the alternative ways to identify a document, an access key, a municipal note or an older
// note, in one flat list. The nested objects NFSeMun and NFNFS disappear in the file, so their
// keys must stay distinct from the others.
const Campos<TDocDeducaoCollectionItem>& camposDocumentosDeducoes() {
    using T = TDocDeducaoCollectionItem;
    static const Campos<T> c = {
        texto<T>("chNFSe", M(chNFSe)).el("chNFSe"),
        texto<T>("chNFe", M(chNFe)).el("chNFe"),
        texto<T>("nDocFisc", M(nDocFisc)).el("nDocFisc"),
        texto<T>("nDoc", M(nDoc)).el("nDoc"),
        codigoProvedor<T>("tpDedRed", M(tpDedRed), &P::tpDedRedToStr, &P::StrTotpDedRed).el("tpDedRed"),
        texto<T>("xDescOutDed", M(xDescOutDed)).el("xDescOutDed"),
        data<T>("dtEmiDoc", M(dtEmiDoc)).el("dtEmiDoc"),
        decimal<T>("vDedutivelRedutivel", M(vDedutivelRedutivel)).el("vDedutivelRedutivel"),
        decimal<T>("vDeducaoReducao", M(vDeducaoReducao)).el("vDeducaoReducao"),
        texto<T>("cMunNFSeMun", M(NFSeMun.cMunNFSeMun)).el("cMunNFSeMun"),
        texto<T>("nNFSeMun", M(NFSeMun.nNFSeMun)).el("nNFSeMun"),
        texto<T>("cVerifNFSeMun", M(NFSeMun.cVerifNFSeMun)).el("cVerifNFSeMun"),
        texto<T>("nNFS", M(NFNFS.nNFS)).el("nNFS"),
        texto<T>("modNFS", M(NFNFS.modNFS)).el("modNFS"),
        texto<T>("serieNFS", M(NFNFS.serieNFS)).el("serieNFS"),
    };
    // Marks the whole table as written only without repeating apenas on each row. The lambda works
    // on a copy because c is const, and c has to be declared first since the lambda reads it.
    static const Campos<T> escritos = [] {
        Campos<T> r = c;
        // By reference, as a loop over copies would leave the rows unchanged.
        for (CampoIni<T>& f : r)
            f.uso = U::Escrito;
        return r;
    }();
    return escritos;
}

// The rows address a TInfoPessoa directly, so the table does not depend on which deduction
// document holds the supplier. Everything is written only, and cNaoNIF has no "0" default, unlike
// in the tables of the parties.
const Campos<TInfoPessoa>& camposDocumentosDeducoesFornecedor() {
    using T = TInfoPessoa;
    // Built in a lambda so that the rows can be changed before the static becomes const.
    static const Campos<T> c = [] {
        Campos<T> r = {
            texto<T>("CNPJCPF", M(Identificacao.CpfCnpj)),
            texto<T>("InscricaoMunicipal", M(Identificacao.InscricaoMunicipal)).el("IM"),
            texto<T>("NIF", M(Identificacao.Nif)).el("NIF"),
            codigo<T>("cNaoNIF", M(Identificacao.cNaoNIF), &NaoNIFToStr, &StrToNaoNIF).el("cNaoNIF"),
            texto<T>("CAEPF", M(Identificacao.CAEPF)).el("CAEPF"),
            texto<T>("RazaoSocial", M(RazaoSocial)).el("xNome"),
            texto<T>("CEP", M(Endereco.CEP)).el("CEP"),
            texto<T>("xMunicipio", M(Endereco.xMunicipio)),
            texto<T>("UF", M(Endereco.UF)),
            texto<T>("Logradouro", M(Endereco.Endereco)).el("xLgr"),
            texto<T>("Numero", M(Endereco.Numero)).el("nro"),
            texto<T>("Complemento", M(Endereco.Complemento)).el("xCpl"),
            texto<T>("Bairro", M(Endereco.Bairro)).el("xBairro"),
            texto<T>("Telefone", M(Contato.Telefone)).el("fone"),
            texto<T>("Email", M(Contato.Email)).el("email"),
        };
        for (CampoIni<T>& f : r)
            f.uso = U::Escrito;
        return r;
    }();
    return c;
}

// Written only: after loading a file, tribMun still holds what it held before. The rate that is
// read back is Aliquota in camposValores, which fills Servico.Valores.Aliquota and not
// tribMun.pAliq.
const Campos<N>& campostribMun() {
    static const Campos<N> c = [] {
        Campos<N> r = {
            codigo<N>("tribISSQN", M(Servico.Valores.tribMun.tribISSQN), &tribISSQNToStr, &StrTotribISSQN)
                .el("tribISSQN"),
            inteiro<N>("cPaisResult", M(Servico.Valores.tribMun.cPaisResult)).el("cPaisResult"),
            texto<N>("nBM", M(Servico.Valores.tribMun.nBM)).el("nBM"),
            decimal<N>("vRedBCBM", M(Servico.Valores.tribMun.vRedBCBM)).el("vRedBCBM"),
            decimal<N>("pRedBCBM", M(Servico.Valores.tribMun.pRedBCBM)).el("pRedBCBM"),
            codigo<N>("tpSusp", M(Servico.Valores.tribMun.tpSusp), &tpSuspToStr, &StrTotpSusp).el("tpSusp"),
            texto<N>("nProcesso", M(Servico.Valores.tribMun.nProcesso)).el("nProcesso"),
            codigo<N>("tpImunidade", M(Servico.Valores.tribMun.tpImunidade), &tpImunidadeToStr,
                      &StrTotpImunidade)
                .el("tpImunidade"),
            decimal<N>("pAliq", M(Servico.Valores.tribMun.pAliq)).el("pAliq"),
            codigo<N>("tpRetISSQN", M(Servico.Valores.tribMun.tpRetISSQN), &tpRetISSQNToStr, &StrTotpRetISSQN)
                .el("tpRetISSQN"),
        };
        // Runs after the list is complete, so a row added above becomes written only as well, even
        // if it names another use.
        for (CampoIni<N>& f : r)
            f.uso = U::Escrito;
        return r;
    }();
    return c;
}

// Goes both ways, unlike campostribMun. These fields are separate from the similar ones of
// camposValores: vPis fills tribFed.vPis, whereas ValorPis fills Servico.Valores.ValorPis, and
// neither updates the other. The last three rows, bases for the withheld taxes, have no el name
// and are skipped by tabelasDescritas.
const Campos<N>& campostribFederal() {
    static const Campos<N> c = {
        codigo<N>("CST", M(Servico.Valores.tribFed.CST), &CSTToStr, &StrToCST).el("CST"),
        decimal<N>("vBCPisCofins", M(Servico.Valores.tribFed.vBCPisCofins)).el("vBCPisCofins"),
        decimal<N>("pAliqPis", M(Servico.Valores.tribFed.pAliqPis)).el("pAliqPis"),
        decimal<N>("pAliqCofins", M(Servico.Valores.tribFed.pAliqCofins)).el("pAliqCofins"),
        decimal<N>("vPis", M(Servico.Valores.tribFed.vPis)).el("vPis"),
        decimal<N>("vCofins", M(Servico.Valores.tribFed.vCofins)).el("vCofins"),
        codigo<N>("tpRetPisCofins", M(Servico.Valores.tribFed.tpRetPisCofins), &tpRetPisCofinsToStr,
                  &StrTotpRetPisCofins)
            .el("tpRetPisCofins"),
        decimal<N>("vRetCP", M(Servico.Valores.tribFed.vRetCP)).el("vRetCP"),
        decimal<N>("vRetIRRF", M(Servico.Valores.tribFed.vRetIRRF)).el("vRetIRRF"),
        decimal<N>("vRetCSLL", M(Servico.Valores.tribFed.vRetCSLL)).el("vRetCSLL"),
        decimal<N>("vBCPIRRF", M(Servico.Valores.tribFed.vBCPIRRF)),
        decimal<N>("vBCCSLL", M(Servico.Valores.tribFed.vBCCSLL)),
        decimal<N>("vBCPCP", M(Servico.Valores.tribFed.vBCPCP)),
    };
    return c;
}

// Each level of government has an amount (v) and a percentage (p), and both are read and written
// without one being derived from the other. indTotTrib and pTotTribSN are written only, so the
// choice between the forms is not restored from a file.
const Campos<N>& campostotTrib() {
    static const Campos<N> c = {
        codigo<N>("indTotTrib", M(Servico.Valores.totTrib.indTotTrib), &indTotTribToStr, &StrToindTotTrib)
            .apenas(U::Escrito)
            .el("indTotTrib"),
        decimal<N>("pTotTribSN", M(Servico.Valores.totTrib.pTotTribSN)).apenas(U::Escrito).el("pTotTribSN"),
        decimal<N>("vTotTribFed", M(Servico.Valores.totTrib.vTotTribFed)).el("vTotTribFed"),
        decimal<N>("vTotTribEst", M(Servico.Valores.totTrib.vTotTribEst)).el("vTotTribEst"),
        decimal<N>("vTotTribMun", M(Servico.Valores.totTrib.vTotTribMun)).el("vTotTribMun"),
        decimal<N>("pTotTribFed", M(Servico.Valores.totTrib.pTotTribFed)).el("pTotTribFed"),
        decimal<N>("pTotTribEst", M(Servico.Valores.totTrib.pTotTribEst)).el("pTotTribEst"),
        decimal<N>("pTotTribMun", M(Servico.Valores.totTrib.pTotTribMun)).el("pTotTribMun"),
    };
    return c;
}

} // namespace talvex::nfse::ini
