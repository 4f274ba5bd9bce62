// The national reader of the note's INI form, DPS and NFS-e. The keys are those of the form's key tables
// (nfse_ini_campos.h), taken by name; values travel in the form's own notation (decimal comma or point,
// dd/mm/yyyy or ISO dates), whatever the process locale. The text is read into a scratch note first, so a
// form with a bad value leaves the caller's note as it was.

#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_campos.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/nfse_r_nacional.h"

#include <initializer_list>
#include <stdexcept>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

using namespace talvex::nfse::ini;

namespace nfse_r_nacional_ini_cpp {

// Section and key names in this reader are plain ASCII, so Latin-1 conversion is exact for them.
// Text that may carry accents must not go through here.
QString nS(const char* s) {
    return QString::fromLatin1(s);
}

// The rows of a form's table that the national reader takes, by their exact key, all read; an absent key
// gives the row's default, or the one given here.
template <class T>
Campos<T> linhas(const Campos<T>& tabela, std::initializer_list<std::pair<const char*, const char*>> chaves) {
    // The result keeps the order of the key list, not that of the form's table. This matters
    // wherever two rows write the same field, because the later row then has the last word.
    Campos<T> r;
    for (const auto& [chave, padrao] : chaves) {
        const CampoIni<T>* achado = nullptr;
        // Keys are compared byte for byte, case included, and the first row with the key wins.
        for (const CampoIni<T>& f : tabela)
            if (qstrcmp(f.chave, chave) == 0) {
                achado = &f;
                break;
            }
        // A key the table does not hold is a programming error, not bad input, hence logic_error
        // and not the module's own exception. It surfaces the first time the row set is asked for,
        // so a renamed key in the form's table shows up when that section is first read.
        if (!achado)
            throw std::logic_error(std::string("chave ausente da tabela do INI: ") + chave);
        // The row is copied before it is changed, so the shared table keeps its own direction of
        // use and default.
        CampoIni<T> f = *achado;
        f.uso = Uso::Ambos;
        // A null default keeps the row's own. A given one replaces it for this reader alone:
        // {"tpEmit", "1"} makes a form without tpEmit read as if it said 1.
        if (padrao)
            f.padrao = padrao;
        r.push_back(std::move(f));
    }
    return r;
}

// A row's own default.
constexpr const char* kSeu = nullptr;

// Each use defines a function that builds its row set on the first call and then hands out the
// same one by reference. The row type is a template parameter: the whole note by default, or a
// narrower type where the target is a collection item or a person, as iniGItemPed and
// iniFornecedor are called below.
#define TALVEX_TABELA(nome, tabela, ...)                                                                     \
    template <class T = TNFSe> const Campos<T>& nome() {                                                     \
        static const Campos<T> c = linhas<T>(tabela(), {__VA_ARGS__});                                       \
        return c;                                                                                            \
    }

// In these lists kSeu keeps the default written in the form's table, while a literal is the value
// taken when the key is missing from a section that is there. A key left out of a list is not read
// by this reader, even if the form's table has it.
TALVEX_TABELA(iniIdentificacaoNFSe, camposIdentificacaoNFSe, {"Id", kSeu}, {"xLocEmi", kSeu},
              {"xLocPrestacao", kSeu}, {"nNFSe", kSeu}, {"cLocIncid", kSeu}, {"xLocIncid", kSeu},
              {"xTribNac", kSeu}, {"xTribMun", kSeu}, {"xNBS", kSeu}, {"verAplic", kSeu}, {"ambGer", kSeu},
              {"tpEmis", kSeu}, {"procEmi", kSeu}, {"cStat", kSeu}, {"dhProc", kSeu}, {"nDFSe", kSeu})
TALVEX_TABELA(iniEmitente, camposEmitente, {"CNPJCPF", kSeu}, {"InscricaoMunicipal", kSeu},
              {"RazaoSocial", kSeu}, {"NomeFantasia", kSeu}, {"Logradouro", kSeu}, {"Numero", kSeu},
              {"Complemento", kSeu}, {"Bairro", kSeu}, {"CodigoMunicipio", kSeu}, {"CEP", kSeu}, {"UF", kSeu},
              {"Telefone", kSeu}, {"Email", kSeu})
TALVEX_TABELA(iniValoresNFSe, camposValoresNFSe, {"vCalcDR", kSeu}, {"tpBM", kSeu}, {"vCalcBM", kSeu},
              {"vBC", kSeu}, {"pAliqAplic", kSeu}, {"vISSQN", kSeu}, {"vTotalRet", kSeu}, {"vLiq", kSeu},
              {"xOutInf", kSeu})
TALVEX_TABELA(iniIdentificacaoRps, camposIdentificacaoRps, {"Numero", kSeu}, {"Serie", kSeu},
              {"DataEmissao", kSeu}, {"DataEmissaoRPS", kSeu}, {"Competencia", kSeu}, {"verAplic", kSeu},
              {"tpEmit", "1"}, {"cLocEmi", kSeu}, {"cMotivoEmisTI", kSeu})
TALVEX_TABELA(iniSubstituicao, camposNFSeSubstituicao, {"chSubstda", kSeu}, {"cMotivo", kSeu},
              {"xMotivo", kSeu})
#define TALVEX_PESSOA                                                                                        \
    {"CNPJCPF", kSeu}, {"InscricaoMunicipal", kSeu}, {"NIF", kSeu}, {"cNaoNIF", kSeu}, {"CAEPF", kSeu},      \
        {"RazaoSocial", kSeu}, {"CodigoMunicipio", kSeu}, {"CEP", kSeu}, {"CodigoPais", kSeu},               \
        {"xMunicipio", kSeu}, {"UF", kSeu}, {"Logradouro", kSeu}, {"Numero", kSeu}, {"Complemento", kSeu},   \
        {"Bairro", kSeu}, {"Telefone", kSeu}, {                                                              \
        "Email", kSeu                                                                                        \
    }
// CNPJ and Regime stand in for CNPJCPF and RegimeEspTrib when these are absent.
TALVEX_TABELA(iniPrestador, camposPrestador, {"CNPJ", kSeu}, TALVEX_PESSOA, {"opSimpNac", kSeu},
              {"RegimeApuracaoSN", kSeu}, {"Regime", kSeu}, {"RegimeEspTrib", kSeu})
TALVEX_TABELA(iniTomador, camposTomador, TALVEX_PESSOA)
TALVEX_TABELA(iniIntermediario, camposIntermediario, TALVEX_PESSOA)
TALVEX_TABELA(iniServico, camposServico, {"CodigoMunicipio", kSeu}, {"CodigoPais", kSeu},
              {"ItemListaServico", kSeu}, {"CodigoTributacaoMunicipio", kSeu}, {"Discriminacao", kSeu},
              {"CodigoNBS", kSeu}, {"CodigoInterContr", kSeu})
TALVEX_TABELA(iniComercioExterior, camposComercioExterior, {"mdPrestacao", "0"}, {"vincPrest", "0"},
              {"tpMoeda", kSeu}, {"vServMoeda", kSeu}, {"mecAFComexP", "00"}, {"mecAFComexT", "00"},
              {"movTempBens", "00"}, {"nDI", kSeu}, {"nRE", kSeu}, {"mdic", kSeu})
TALVEX_TABELA(iniLocacao, camposLocacaoSubLocacao, {"categ", "1"}, {"objeto", "1"}, {"extensao", kSeu},
              {"nPostes", kSeu})
TALVEX_TABELA(iniConstrucaoCivil, camposConstrucaoCivil, {"CodigoObra", kSeu}, {"inscImobFisc", kSeu},
              {"Cib", kSeu})
TALVEX_TABELA(iniConstrucaoCivilEndereco, camposConstrucaoCivilEndereco, {"CEP", kSeu}, {"xMunicipio", kSeu},
              {"UF", kSeu}, {"Logradouro", kSeu}, {"Numero", kSeu}, {"Complemento", kSeu}, {"Bairro", kSeu})
TALVEX_TABELA(iniEvento, camposEvento, {"xNome", kSeu}, {"dtIni", kSeu}, {"dtFim", kSeu}, {"idAtvEvt", kSeu},
              {"CEP", kSeu}, {"xMunicipio", kSeu}, {"UF", kSeu}, {"Logradouro", kSeu}, {"Numero", kSeu},
              {"Complemento", kSeu}, {"Bairro", kSeu})
TALVEX_TABELA(iniRodoviaria, camposRodoviaria, {"categVeic", "00"}, {"nEixos", kSeu}, {"rodagem", "1"},
              {"sentido", kSeu}, {"placa", kSeu}, {"codAcessoPed", kSeu}, {"codContrato", kSeu})
TALVEX_TABELA(iniInformacoesComplementares, camposInformacoesComplementares, {"idDocTec", kSeu},
              {"docRef", kSeu}, {"xPed", kSeu}, {"xInfComp", kSeu})
TALVEX_TABELA(iniValores, camposValores, {"ValorRecebido", kSeu}, {"ValorServicos", kSeu},
              {"DescontoIncondicionado", kSeu}, {"DescontoCondicionado", kSeu}, {"AliquotaDeducoes", kSeu},
              {"ValorDeducoes", kSeu})
TALVEX_TABELA(iniTribMun, campostribMun, {"tribISSQN", "1"}, {"cPaisResult", kSeu}, {"nBM", kSeu},
              {"vRedBCBM", kSeu}, {"pRedBCBM", kSeu}, {"tpSusp", kSeu}, {"nProcesso", kSeu},
              {"tpImunidade", kSeu}, {"pAliq", kSeu}, {"tpRetISSQN", kSeu})
TALVEX_TABELA(iniTribFederal, campostribFederal, {"CST", kSeu}, {"vBCPisCofins", kSeu}, {"pAliqPis", kSeu},
              {"pAliqCofins", kSeu}, {"vPis", kSeu}, {"vCofins", kSeu}, {"tpRetPisCofins", kSeu},
              {"vRetCP", kSeu}, {"vRetIRRF", kSeu}, {"vRetCSLL", kSeu})
TALVEX_TABELA(iniTotTrib, campostotTrib, {"indTotTrib", "1"}, {"pTotTribSN", kSeu}, {"vTotTribFed", kSeu},
              {"vTotTribEst", kSeu}, {"vTotTribMun", kSeu}, {"pTotTribFed", kSeu}, {"pTotTribEst", kSeu},
              {"pTotTribMun", kSeu})
TALVEX_TABELA(iniGItemPed, camposgItemPed, {"xItemPed", kSeu})
TALVEX_TABELA(iniDocumentosDeducoes, camposDocumentosDeducoes, {"chNFSe", kSeu}, {"chNFe", kSeu},
              {"nDocFisc", kSeu}, {"nDoc", kSeu}, {"tpDedRed", "1"}, {"xDescOutDed", kSeu},
              {"dtEmiDoc", kSeu}, {"vDedutivelRedutivel", kSeu}, {"vDeducaoReducao", kSeu},
              {"cMunNFSeMun", kSeu}, {"nNFSeMun", kSeu}, {"cVerifNFSeMun", kSeu}, {"nNFS", kSeu},
              {"modNFS", kSeu}, {"serieNFS", kSeu})
TALVEX_TABELA(iniFornecedor, camposDocumentosDeducoesFornecedor, {"CNPJCPF", kSeu},
              {"InscricaoMunicipal", kSeu}, {"NIF", kSeu}, {"cNaoNIF", "0"}, {"CAEPF", kSeu},
              {"RazaoSocial", kSeu}, {"CEP", kSeu}, {"xMunicipio", kSeu}, {"UF", kSeu}, {"Logradouro", kSeu},
              {"Numero", kSeu}, {"Complemento", kSeu}, {"Bairro", kSeu}, {"Telefone", kSeu}, {"Email", kSeu})

#undef TALVEX_PESSOA
#undef TALVEX_TABELA

} // namespace nfse_r_nacional_ini_cpp

using namespace nfse_r_nacional_ini_cpp;

// Control passes from here to one of two form readers, chosen by TipoXML. Both fill the
// identification parts of their own form first and then share lerPartes for the sections common to
// the two. What this returns is what the chosen reader returned; a bad value leaves by exception
// instead.
bool TNFSeR_PadraoNacional::LerIni() {
    // A file is read by LerIniArquivo, which a caller names.
    IniLido ini(TextoIniDeEntrada());
    // Captured by reference because the result is set inside the scratch read and is needed after
    // it.
    bool lido = false;
    LerEmRascunho([this, &ini, &lido] {
        // The form is chosen before any other key is read. Only surrounding blanks are forgiven: "
        // NFSE " gives the NFS-e form, while "nfse", another word or no key at all gives the DPS
        // form.
        FpTipoXML = lerValorIni(ini, nS("IdentificacaoNFSe"), nS("TipoXML"), QString()).trimmed();
        lido = FpTipoXML == QLatin1String("NFSE") ? LerIniNfse(ini) : LerIniDPS(ini);
    });
    return lido;
}

// The file's text takes the place of whatever Arquivo held, and the reading then goes the same way
// as for text given directly. If the file cannot be loaded the exception leaves before the
// assignment, so the earlier content stays.
bool TNFSeR_PadraoNacional::LerIniArquivo(const QString& caminho) {
    if (!talvex::dfe::pareceNomeArquivo(caminho))
        throw ERUVeNFSeException(talvex::dfe::kIniInvalida);
    // Arquivo holds bytes, so the decoded text is put back as UTF-8 for LerIni to take up.
    Arquivo = talvex::dfe::carregarTextoIni(caminho).toUtf8();
    return LerIni();
}

namespace nfse_r_nacional_ini_cpp {

// What both forms read after their own first sections.
void lerPartes(LeituraIni& f, TNFSe& n, bool itensPedido) {
    // Each section is optional, and one that is absent leaves its part of the note untouched. One
    // that is present has all its rows read, so a key missing from it gives the row's default
    // instead of the earlier value. Bad values gather in f.erros and the caller raises them, so
    // this function can go through to the end.
    QString sec = nS("IdentificacaoRps");
    if (f.existe(sec)) {
        // Only the date given is taken; none given leaves both as they were.
        const bool emissao = f.tem(sec, "DataEmissao");
        // The read writes both dates, a missing one as its default, so the two must be evened out
        // afterwards. With only DataEmissaoRPS = 05/03/2024, DataEmissao takes 05/03/2024 too.
        // With both given, DataEmissao wins and overwrites the other.
        f.ler(sec, n, iniIdentificacaoRps());
        if (emissao)
            n.DataEmissaoRps = n.DataEmissao;
        else if (f.tem(sec, "DataEmissaoRPS"))
            n.DataEmissao = n.DataEmissaoRps;
    }
    sec = nS("NFSeSubstituicao");
    if (f.existe(sec))
        f.ler(sec, n, iniSubstituicao());
    // In the NFS-e form the issuer has already been made the provider by LerIniEmitente. A
    // Prestador section comes later and so has the last word.
    sec = nS("Prestador");
    if (f.existe(sec)) {
        f.ler(sec, n, iniPrestador());
        // The fallbacks must follow the full read, since that read also assigns the rows of the
        // absent keys and would undo them.
        f.alternativa(sec, n, iniPrestador(), "CNPJCPF", "CNPJ", "");
        f.alternativa(sec, n, iniPrestador(), "RegimeEspTrib", "Regime", "0");
    }
    sec = nS("Tomador");
    if (f.existe(sec))
        f.ler(sec, n, iniTomador());
    sec = nS("Intermediario");
    if (f.existe(sec))
        f.ler(sec, n, iniIntermediario());
    sec = nS("Servico");
    if (f.existe(sec))
        f.ler(sec, n, iniServico());
    sec = nS("ComercioExterior");
    if (f.existe(sec))
        f.ler(sec, n, iniComercioExterior());
    sec = nS("LocacaoSubLocacao");
    if (f.existe(sec))
        f.ler(sec, n, iniLocacao());
    sec = nS("ConstrucaoCivil");
    if (f.existe(sec)) {
        // Two row sets over one section: the work itself and its address. Both are needed, because
        // neither holds the other's keys.
        f.ler(sec, n, iniConstrucaoCivil());
        f.ler(sec, n, iniConstrucaoCivilEndereco());
    }
    sec = nS("Evento");
    if (f.existe(sec))
        f.ler(sec, n, iniEvento());
    sec = nS("Rodoviaria");
    if (f.existe(sec))
        f.ler(sec, n, iniRodoviaria());
    sec = nS("InformacoesComplementares");
    if (f.existe(sec))
        f.ler(sec, n, iniInformacoesComplementares());
    // Only the DPS form asks for the order items; for an NFS-e the collection is left as it
    // stands, not emptied.
    if (itensPedido) {
        // The form's items replace the note's.
        n.Servico.infoCompl.gItemPed.Clear();
        // Items are numbered from 1 with no gap: the first missing number ends the list, so with
        // items 1, 2 and 4 the fourth is not read.
        for (int i = 1; f.existe(secaoNumerada("gItemPed", i, 2)); ++i)
            f.ler(secaoNumerada("gItemPed", i, 2), *n.Servico.infoCompl.gItemPed.New(),
                  iniGItemPed<TgItemPedCollectionItem>());
    }
    sec = nS("Valores");
    if (f.existe(sec))
        f.ler(sec, n, iniValores());
    TValores& v = n.Servico.Valores;
    // The note's deductions are dropped only when the form brings a first one. Without section 001
    // the loop below does not run either, and the existing list stays. This differs from the order
    // items above, which are cleared regardless.
    if (f.existe(nS("DocumentosDeducoes001")))
        v.DocDeducao.Clear();
    for (int i = 1; f.existe(secaoNumerada("DocumentosDeducoes", i, 3)); ++i) {
        // The reference is used only within this turn of the loop, before the next New() can
        // change the collection.
        TDocDeducaoCollectionItem& d = *v.DocDeducao.New();
        f.ler(secaoNumerada("DocumentosDeducoes", i, 3), d,
              iniDocumentosDeducoes<TDocDeducaoCollectionItem>());
        // The supplier is tied to its document by the number alone:
        // DocumentosDeducoesFornecedor002 belongs to DocumentosDeducoes002. A supplier section
        // whose document section is absent is never reached.
        const QString fornec = secaoNumerada("DocumentosDeducoesFornecedor", i, 3);
        if (f.existe(fornec))
            f.ler(fornec, d.fornec, iniFornecedor<TInfoPessoa>());
    }
    sec = nS("tribMun");
    if (f.existe(sec)) {
        f.ler(sec, n, iniTribMun());
        // Withheld or not as the form says, as in the XML: the amount is the NFS-e's ISS.
        if (v.tribMun.tpRetISSQN == TtpRetISSQN::trNaoRetido) {
            v.IssRetido = TnfseSituacaoTributaria::stNormal;
            v.ValorIssRetido = 0;
        } else {
            v.IssRetido = TnfseSituacaoTributaria::stRetencao;
            // The ISS amount comes from the NFS-e values, so ValoresNFSe has to be read before
            // this function runs, which LerIniNfse sees to. With an ISS of 50.00 and a withholding
            // code other than trNaoRetido, 50.00 becomes the amount withheld.
            v.ValorIssRetido = n.infNFSe.valores.ValorIss;
        }
    }
    sec = nS("tribFederal");
    if (f.existe(sec))
        f.ler(sec, n, iniTribFederal());
    sec = nS("totTrib");
    if (f.existe(sec))
        f.ler(sec, n, iniTotTrib());
}

} // namespace nfse_r_nacional_ini_cpp

// The DPS form has no identification part of its own, so lerPartes does all the work except the
// IBS/CBS sections. No totals are computed here, unlike in LerIniNfse.
bool TNFSeR_PadraoNacional::LerIniDPS(TCustomIniFile& AINIRec) {
    TNFSe& n = *NFSe;
    // The reading carries the provider and its line-break mark as context for the fields, and
    // starts with an empty error list.
    LeituraIni f{AINIRec, {&Provider(), Provider().GetConfigGeral().QuebradeLinha}, {}};
    n.tpXML = tpXML = TtpXML::txmlRPS;
    lerPartes(f, n, true);
    // All bad values are reported in one message, one per line, so the user can mend the form in a
    // single pass. The throw happens inside the scratch read of LerIni, which is what keeps the
    // caller's note unchanged.
    if (!f.erros.isEmpty())
        throw ERUVeNFSeException(f.erros.join(QLatin1Char('\n')));
    LerIniIBSCBSDPS(AINIRec, n.IBSCBS);
    return true;
}

// This uses a reading of its own, with its own error list, so a bad value here raises at once and
// the sections LerIniNfse would read afterwards are not reached.
void TNFSeR_PadraoNacional::LerIniEmitente(TCustomIniFile& AINIRec) {
    const QString sec = nS("Emitente");
    LeituraIni f{AINIRec, {&Provider(), Provider().GetConfigGeral().QuebradeLinha}, {}};
    // Without the section the method ends before PrestadorDoEmitente, so the provider is not
    // overwritten from an issuer that was never read.
    if (!f.existe(sec))
        return;
    TNFSe& n = *NFSe;
    // The full read comes first and the document fallback second; the other way round, the absent
    // CNPJCPF row would overwrite the number taken from CNPJ.
    f.ler(sec, n, iniEmitente());
    // Without CNPJCPF the key CNPJ gives the document.
    if (!f.tem(sec, "CNPJCPF"))
        for (const CampoIni<TNFSe>& c : iniEmitente())
            if (qstrcmp(c.chave, "CNPJCPF") == 0)
                c.ler(n, f.valor(sec, "CNPJ"), f.ctx);
    if (!f.erros.isEmpty())
        throw ERUVeNFSeException(f.erros.join(QLatin1Char('\n')));
    TDadosPessoa& e = n.infNFSe.Emit;
    QString uf;
    // The form gives the issuer's city only as a code, so the name is looked up. The state found
    // with it is dropped, and the address keeps the UF the form wrote. A code that is not a number
    // is looked up as 0.
    BuscarUFNomeMunicipio(e.Endereco.CodigoMunicipio.toInt(), uf, e.Endereco.xMunicipio);
    // The issuer is the provider of the note, as the XML's emit makes it.
    PrestadorDoEmitente();
}

// The order here is binding: identification, issuer and NFS-e values come first, then the shared
// sections that build on them, and last the totals that need both.
bool TNFSeR_PadraoNacional::LerIniNfse(TCustomIniFile& AINIRec) {
    TNFSe& n = *NFSe;
    LeituraIni f{AINIRec, {&Provider(), Provider().GetConfigGeral().QuebradeLinha}, {}};
    n.tpXML = tpXML = TtpXML::txmlNFSe;
    QString sec = nS("IdentificacaoNFSe");
    if (f.existe(sec)) {
        f.ler(sec, n, iniIdentificacaoNFSe());
        // The note keeps these facts in two places, the NFS-e group and its general fields. They
        // are copied only when the section is there, so a form without it does not blank the
        // general ones.
        n.Servico.MunicipioIncidencia = n.infNFSe.cLocIncid;
        n.Servico.xMunicipioIncidencia = n.infNFSe.xLocIncid;
        n.Numero = n.infNFSe.nNFSe;
        n.CodigoVerificacao = n.infNFSe.ID;
    }
    LerIniEmitente(AINIRec);
    sec = nS("ValoresNFSe");
    if (f.existe(sec)) {
        f.ler(sec, n, iniValoresNFSe());
        const TValoresNfse& x = n.infNFSe.valores;
        TValores& v = n.Servico.Valores;
        // The NFS-e's own figures become the service's figures. RetencoesFederais receives the
        // whole vTotalRet for now; the ISS share is taken out near the end, once it is known
        // whether the ISS was withheld.
        v.BaseCalculo = x.BaseCalculo;
        v.Aliquota = x.Aliquota;
        v.ValorIss = x.ValorIss;
        v.RetencoesFederais = x.vTotalRet;
        v.ValorLiquidoNfse = x.ValorLiquidoNfse;
    }
    lerPartes(f, n, false);
    // Checked before the IBS/CBS sections and the totals, so nothing is computed from a value that
    // could not be read.
    if (!f.erros.isEmpty())
        throw ERUVeNFSeException(f.erros.join(QLatin1Char('\n')));
    LerIniIBSCBSDPS(AINIRec, n.IBSCBS);
    LerIniIBSCBSNFSe(AINIRec, n.infNFSe.IBSCBS);

    TValores& v = n.Servico.Valores;
    // The totals are computed only when all three are zero, meaning the form gave no figures. One
    // figure that is not zero is enough for the form's own to be kept, even if the others are
    // zero.
    if (v.BaseCalculo == 0 && v.ValorLiquidoNfse == 0 && v.ValorTotalNotaFiscal == 0) {
        // With services of 1000, deductions of 100 and an unconditional discount of 50, the base
        // is 1000 - 100 - 50 = 850.
        v.BaseCalculo = v.ValorServicos - v.ValorDeducoes - v.DescontoIncondicionado;
        v.RetencoesFederais = retencoesFederais(v);
        // The net needs RetencoesFederais from the step before. With services of 1000, federal
        // withholdings of 30, ISS withheld of 20 and an unconditional discount of 50, it is 1000 -
        // 30 - 20 - 50 = 900. Deductions lower the base but not the net.
        v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                             v.DescontoIncondicionado - v.DescontoCondicionado;
    } else {
        // The form's total withheld (vTotalRet) holds the ISS too; the federal part is what is left.
        v.RetencoesFederais -= v.ValorIssRetido;
    }
    // Tested apart from the block above, so it also fills the total for a form that gave a base or
    // a net. Withholdings do not lower it: 1000 of services with discounts of 50 gives 950,
    // whatever was withheld.
    if (v.ValorTotalNotaFiscal == 0)
        v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    return true;
}

} // namespace talvex::nfse
