// The ABRASF families' INI sections. The keys come in the order the family writers put them; a key marked
// for one family only is skipped by the other's writer and reader.

#include "fiscal/nfse/nfse_ini_abrasf.h"

#include "fiscal/nfse/nfse_exceptions.h"
#include "platform/base/ini_file.h"

namespace talvex::nfse::ini::abrasf {

namespace nfse_ini_abrasf_cpp {

using N = TNFSe;
using P = IRUVeNFSeXProvider;

#define M TALVEX_NFSE_M

// The row goes behind a shared const pointer, so the copies of a Chave made while the tables are
// put together share one row and its address stays the same. Mantidos depends on that, since it
// keeps the row's address between saving and restoring.
template <class T> std::shared_ptr<const CampoIni<T>> propria(CampoIni<T> c) {
    return std::make_shared<const CampoIni<T>>(std::move(c));
}

// Keys written by both families through the component form's rows.
template <class T> std::vector<Chave<T>> ambas(std::initializer_list<const char*> nomes) {
    // Only the name and the writing families are set. With lida at 0 and propria empty, gravar
    // finds the row through linhaComum, lerProprias passes the key over, and an empty value is
    // still written as an empty key.
    std::vector<Chave<T>> r;
    for (const char* n : nomes)
        r.push_back({n, Ambas});
    return r;
}

// Appends b to its own copy of a. The order matters, because gravar writes the keys in the order
// of the vector: the extra keys come after the shared ones.
template <class T> std::vector<Chave<T>> mais(std::vector<Chave<T>> a, std::initializer_list<Chave<T>> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The component form's row of that key: the same spelling first, then the same name in any letter case.
template <class T> const CampoIni<T>& linhaComum(const Secao<T>& s, const Chave<T>& k) {
    // An own row wins even when the component form has a row of the same name, which lets a family
    // bind a key to another field of the note.
    if (k.propria)
        return *k.propria;
    const QString nome = QString::fromLatin1(k.chave);
    const Campos<T>& c = s.comum();
    // The exact pass must finish before the loose one starts. In a single pass that ignored case,
    // an earlier row differing only in letter case would be taken before the exact match further
    // down.
    for (const CampoIni<T>& f : c)
        if (f.chaveTexto() == nome)
            return f;
    for (const CampoIni<T>& f : c)
        if (f.chaveTexto().compare(nome, Qt::CaseInsensitive) == 0)
            return f;
    // Raised when the key is used, not when the tables are built: a name added through ambas with
    // no matching row shows up at the first write by a family that has it, or when Mantidos looks
    // it up.
    throw ERUVeNFSeException(QStringLiteral("Chave %1 da seção %2 sem descrição.").arg(nome, s.nomeTexto()));
}

// The text is worked out from tpXML: txmlRPS gives "RPS" and any other value "NFSE". The reading
// side accepts whatever it gets and leaves tpXML as it was, so this key can't change the kind of
// note.
CampoIni<N> tipoXml() {
    return {"TipoXML",
            Forma::Texto,
            "",
            nullptr,
            Uso::Escrito,
            [](const N& n, Contexto&) {
                return n.tpXML == RUVeNFSeXConversao::TtpXML::txmlRPS ? QStringLiteral("RPS")
                                                                      : QStringLiteral("NFSE");
            },
            [](N&, const QString&, Contexto&) { return true; }};
}

} // namespace nfse_ini_abrasf_cpp

using namespace nfse_ini_abrasf_cpp;

// Built at the first call and kept until the program ends. Callers may therefore hold references
// to its sections and rows, as Mantidos does.
const std::vector<Secao<TNFSe>>& secoes() {
    // After the name, a key gives the families that write it, those that read it through its own
    // row, what an empty value does, the own row, the fallback key and the families that keep the
    // note's value. Thus {"Link", Ambas, 0, Vazio::Escreve, {}, nullptr, Ambas} is written by both
    // even when empty, and keeps the note's link in both when the text lacks the key.
    static const std::vector<Secao<N>> s = {
        {"IdentificacaoNFSe",
         &camposIdentificacaoNFSe,
         {{"TipoXML", Ambas, 0, Vazio::Escreve, propria(tipoXml())},
          {"Numero", Ambas},
          {"StatusNFSe", Ambas},
          {"CodigoVerificacao", Ambas, 0, Vazio::Omite},
          {"ID", Ambas, 0, Vazio::Omite, {}, nullptr, Ambas},
          {"NfseSubstituida", Ambas, 0, Vazio::Omite},
          {"NfseSubstituidora", Ambas, 0, Vazio::Omite},
          {"ValorCredito", Ambas},
          {"Link", Ambas, 0, Vazio::Escreve, {}, nullptr, Ambas}}},
        {"IdentificacaoRps",
         &camposIdentificacaoRps,
         {{"Status", Ambas},
          {"OutrasInformacoes", Ambas},
          {"TipoRecolhimento", Ambas},
          {"Numero", Ambas},
          {"Serie", Ambas},
          {"Tipo", Ambas},
          {"DataEmissao", Ambas, 0, Vazio::Agora},
          {"DataEmissaoRps", Ambas, 0, Vazio::Omite},
          {"Competencia", Ambas, 0, Vazio::Agora},
          {"NaturezaOperacao", Ambas},
          {"InformacoesComplementares", Ambas}}},
        {"RpsSubstituido", &camposRpsSubstituido, ambas<N>({"Numero", "Serie", "Tipo"}),
         [](const N& n) { return !n.RpsSubstituido.Numero.isEmpty(); }},
        {"NFSeCancelamento", &camposNFSeCancelamento,
         ambas<N>({"NumeroNFSe", "CNPJ", "InscricaoMunicipal", "CodigoMunicipio", "CodCancel", "DataHora"}),
         [](const N& n) {
             // Either sign of a cancellation is enough: a valid date without a reason, or a reason
             // without a date. A reason made only of blanks doesn't count.
             return n.NfseCancelamento.DataHora.isValid() || !n.MotivoCancelamento.trimmed().isEmpty();
         }},
        {"Prestador", &camposPrestador,
         ambas<N>({"Regime", "OptanteSN", "IncentivadorCultural", "CNPJ", "InscricaoMunicipal", "RazaoSocial",
                   "NomeFantasia", "Logradouro", "Numero", "Complemento", "Bairro", "CodigoMunicipio",
                   "xMunicipio", "UF", "CodigoPais", "CEP", "Telefone", "Email"})},
        {"Tomador", &camposTomador,
         mais<N>(ambas<N>({"CNPJCPF", "InscricaoMunicipal", "InscricaoEstadual", "RazaoSocial", "Logradouro",
                           "Numero", "Complemento", "Bairro", "CodigoMunicipio", "xMunicipio", "UF", "CEP",
                           "CodigoPais", "Telefone", "Email"}),
                 {{"AtualizaTomador", V2},
                  {"TomadorExterior", V2},
                  {"TomadorSubstitutoTributario", V2, V2, Vazio::Escreve,
                   propria(codigoProvedor<N>("TomadorSubstitutoTributario",
                                             M(Tomador.TomadorSubstitutoTributario), &P::SimNaoToStr,
                                             &P::StrToSimNao, "2"))}})},
        {"Intermediario", &camposIntermediario, ambas<N>({"CNPJCPF", "InscricaoMunicipal", "RazaoSocial"}),
         [](const N& n) { return !n.Intermediario.Identificacao.CpfCnpj.isEmpty(); }},
        {"ConstrucaoCivil", &camposConstrucaoCivil, ambas<N>({"CodigoObra", "Art"}),
         [](const N& n) { return !n.ConstrucaoCivil.CodigoObra.isEmpty(); }},
        {"Servico",
         &camposServico,
         {{"ItemListaServico", Ambas},
          {"xItemListaServico", Ambas},
          {"cTribNac", V1, V1, Vazio::Escreve,
           propria(texto<N>("cTribNac", M(Servico.CodigoServicoNacional))), "CodigoServicoNacional"},
          {"CodigoCnae", Ambas},
          {"CodigoTributacaoMunicipio", Ambas},
          {"CodigoServicoNacional", V2, V2, Vazio::Escreve,
           propria(texto<N>("CodigoServicoNacional", M(Servico.CodigoServicoNacional)))},
          {"Discriminacao", Ambas},
          {"CodigoMunicipio", Ambas},
          {"MunicipioIncidencia", Ambas},
          {"xMunicipioIncidencia", Ambas},
          {"MunicipioPrestacaoServico", Ambas},
          {"ValorTotalRecebido", Ambas},
          {"CodigoNBS", Ambas},
          {"ResponsavelRetencao", V2},
          {"CodigoPais", V2},
          {"CodigoTributacaoNacional", 0, V2, Vazio::Escreve,
           propria(texto<N>("CodigoTributacaoNacional", M(Servico.CodigoTributacaoNacional)))},
          {"CClassTribReg", 0, V2, Vazio::Escreve, propria(texto<N>("CClassTribReg", M(Servico.cClassTrib))),
           "cClassTrib"},
          {"CIndOp", 0, V2, Vazio::Escreve, propria(texto<N>("CIndOp", M(Servico.INDOP))), "INDOP"}}},
        {"Valores", &camposValores,
         mais<N>(ambas<N>({"ValorServicos", "ValorDeducoes", "ValorPis", "ValorCofins", "ValorInss",
                           "ValorIr", "ValorCsll", "ISSRetido", "OutrasRetencoes", "BaseCalculo", "Aliquota",
                           "ValorIss", "ValorIssRetido"}),
                 // Without the key the 1.00 reader has no liquid value; the 2.0x one keeps the note's.
                 {{"ValorLiquidoNfse", Ambas, 0, Vazio::Escreve, {}, nullptr, V2},
                  {"ValorTotalNotaFiscal", Ambas},
                  {"ValorTotalTributos", Ambas},
                  {"RetencoesFederais", Ambas},
                  // The 1.00 reader takes the total received here, where the writers never put it.
                  {"ValorTotalRecebido", 0, V1, Vazio::Escreve,
                   propria(decimal<N>("ValorTotalRecebido", M(Servico.Valores.ValorTotalRecebido)))},
                  {"ValorTaxaTurismo", 0, V2, Vazio::Escreve,
                   propria(decimal<N>("ValorTaxaTurismo", M(Servico.Valores.ValorTaxaTurismo)))},
                  {"QtdeDiaria", 0, V2, Vazio::Escreve,
                   propria(decimal<N>("QtdeDiaria", M(Servico.Valores.QtdeDiaria)))}})},
        {"OrgaoGerador", &camposOrgaoGerador, ambas<N>({"CodigoMunicipio", "UF"}),
         [](const N& n) { return !n.OrgaoGerador.Uf.trimmed().isEmpty(); }},
    };
    return s;
}

// The name must match in letter case too, unlike the lookup of a key's row; an unknown name raises
// instead of returning an empty section.
const Secao<TNFSe>& secao(const char* nome) {
    for (const Secao<N>& s : secoes())
        if (qstrcmp(s.nome, nome) == 0)
            return s;
    throw ERUVeNFSeException(QStringLiteral("Seção %1 sem descrição.").arg(QString::fromLatin1(nome)));
}

// Kept apart from secoes() because its rows work on an item and not on the note, so lerProprias
// and Mantidos, which walk secoes(), don't touch the items.
const Secao<TItemServicoCollectionItem>& secaoItens() {
    using T = TItemServicoCollectionItem;
    static const Secao<T> s = {
        "Itens", &camposItens,
        ambas<T>({"Descricao", "ItemListaServico", "xItemListaServico", "Quantidade", "ValorUnitario",
                  "ValorIss", "Aliquota", "BaseCalculo", "ValorTotal"})};
    return s;
}

// Writes under nome, not under s.nome, so a caller can give each item a section name of its own.
// The section's own condition, s.escrita, isn't tested here: a caller that wants it respected has
// to test it before the call.
template <class T>
void gravar(TCustomIniFile& ini, const QString& nome, const Secao<T>& s, const T& o, Familia f,
            Contexto& ctx) {
    for (const Chave<T>& k : s.chaves) {
        // A bit test on the family mask: a key marked Ambas (3) passes for V2 (2), one marked V1
        // (1) gives 0 and is skipped. Keys with 0 here, such as QtdeDiaria, exist for reading
        // only.
        if (!(k.escrita & f))
            continue;
        const CampoIni<T>& linha = linhaComum(s, k);
        if (linha.condicao && !linha.condicao(o))
            continue;
        QString v = linha.escrever(o, ctx);
        // Only Omite drops the key. Under Escreve an empty value goes on and is written as a key
        // with nothing after the sign.
        if (v.isEmpty() && k.vazio == Vazio::Omite)
            continue;
        // The moment of writing stands in for a missing date: a Data row gets the day alone, any
        // other form the day and time. The note itself is const and keeps its empty date.
        if (v.isEmpty() && k.vazio == Vazio::Agora)
            v = linha.forma == Forma::Data ? dataParaTexto(QDateTime::currentDateTime())
                                           : dataHoraParaTexto(QDateTime::currentDateTime());
        // Escaping comes last and in this one place, so the rows return plain text; a row that
        // escaped its own value would have it escaped twice.
        ini.WriteString(nome, QString::fromLatin1(k.chave), escaparIni(v));
    }
}

// The body of gravar is in this source file, so a section over another type needs its own
// instantiation here or the program won't link.
template void gravar<TNFSe>(TCustomIniFile&, const QString&, const Secao<TNFSe>&, const TNFSe&, Familia,
                            Contexto&);
template void gravar<TItemServicoCollectionItem>(TCustomIniFile&, const QString&,
                                                 const Secao<TItemServicoCollectionItem>&,
                                                 const TItemServicoCollectionItem&, Familia, Contexto&);

// Takes only keys that have an own row and whose lida includes the family. A bad value adds an
// error and the loop goes on, so one reading can report several of them.
void lerProprias(LeituraIni& l, TNFSe& n, Familia f) {
    for (const Secao<N>& s : secoes()) {
        const QString nome = s.nomeTexto();
        if (!l.existe(nome))
            continue;
        for (const Chave<N>& k : s.chaves) {
            if (!(k.lida & f) || !k.propria)
                continue;
            const CampoIni<N>& linha = *k.propria;
            // The key's own name has priority; the fallback counts only when that name is absent.
            // For V1, a [Servico] without cTribNac but with CodigoServicoNacional=010101 still
            // fills Servico.CodigoServicoNacional.
            if (k.alternativa && !l.tem(nome, k.chave) && l.tem(nome, k.alternativa)) {
                // The component form's key under the ABRASF field, read with the ABRASF row.
                const QString v = l.valor(nome, k.alternativa);
                // The message names the fallback key, as that is the one the user finds in the
                // text.
                if (!linha.ler(n, v, l.ctx))
                    l.erros << erroDeValor(nome, QString::fromLatin1(k.alternativa), v, linha.forma);
                continue;
            }
            // A table of one row, so that this call reads no other key of the section.
            l.ler(nome, n, Campos<N>{linha});
        }
    }
}

// Has to be built before the reading starts, while n still holds its old values. Each is saved as
// text by its row's writer. A section missing from the text is skipped whole, so none of its keys
// are saved.
Mantidos::Mantidos(LeituraIni& l, const TNFSe& n, Familia f) : FLeitura(l) {
    for (const Secao<N>& s : secoes()) {
        const QString nome = s.nomeTexto();
        if (!l.existe(nome))
            continue;
        for (const Chave<N>& k : s.chaves)
            if ((k.mantida & f) && !l.tem(nome, k.chave)) {
                // With V2 and a [Valores] lacking ValorLiquidoNfse, the mask gives 2 & 2 and the
                // note's value is saved; with V1 it gives 2 & 1 = 0 and nothing is.
                const CampoIni<N>& linha = linhaComum(s, k);
                FValores.push_back({&linha, linha.escrever(n, l.ctx)});
            }
    }
}

// To be called after the reading, on the same note. Keys present in the text were not saved, so
// what was read for them stands. The LeituraIni given to the constructor is held by reference and
// must still exist here.
void Mantidos::restaurar(TNFSe& n) {
    for (const Valor& v : FValores)
        v.linha->ler(n, v.texto, FLeitura.ctx);
}

} // namespace talvex::nfse::ini::abrasf
