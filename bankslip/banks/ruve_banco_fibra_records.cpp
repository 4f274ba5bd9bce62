// Banco Fibra's record tables.
#include "bankslip/banks/ruve_banco_fibra_records.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_titulo.h"

namespace talvex::bankslip::fibra {

// clang-format off
const CnabRecordLayout& retornoHeader400() {
    return cnab400::headerRetorno();
}

// clang-format on

QString maiusculasMenosNotas(const QString& linha) {
    // Only the first character is tested, so a line that starts with 4 comes back untouched
    // whatever follows it.
    return linha.startsWith(QLatin1Char('4')) ? linha : upperAsciiLetters(linha);
}

void acrescentarMensagem(std::vector<CnabRecordWriter>& registros, qsizetype sequencial,
                         const QStringList& linhas, qsizetype primeira, QString (*ajuste)(const QString&),
                         const CnabRecordLayout& layout) {
    // Leaving before the writer exists means a title without lines from `primeira` on adds no
    // blank record and uses up no sequence number.
    if (linhas.size() <= primeira)
        return;
    CnabRecordWriter w(layout);
    cnabLinhas(w, {"mensagem1", "mensagem2", "mensagem3", "mensagem4", "mensagem5"}, linhas, primeira,
               ajuste);
    // The size is read before the push, so the first record gets `sequencial` itself: with 3 given
    // and one record already held, this one is 4. `registros` must therefore hold just the records
    // numbered from `sequencial`.
    w.setCount("sequencial", sequencial + qsizetype(registros.size()));
    registros.push_back(w);
}

void acrescentarNotasFiscais(std::vector<CnabRecordWriter>& registros, qsizetype sequencial,
                             TRUVeTitulo* titulo) {
    // The range expression is evaluated once, before any push, so the growth of `registros` inside
    // the loop does not shift the starting number.
    for (const CnabRecordWriter& w :
         cnabNotasFiscais400(notasFiscais400(), titulo, sequencial + qsizetype(registros.size())))
        registros.push_back(w);
}

void acrescentarAvalista(std::vector<CnabRecordWriter>& registros, qsizetype sequencial, TRUVeTitulo* titulo,
                         const QString& tipoInscricao) {
    const TRUVeSacadoAvalista& a = titulo->Sacado().SacadoAvalista;
    if (a.CNPJCPF.isEmpty())
        return;
    CnabRecordWriter w(avalista400());
    // The street, number and complement are joined by single spaces even when one is empty, so an
    // empty number leaves two spaces in a row.
    w.set("tipoInscricao", tipoInscricao)
        .set("inscricao", a.CNPJCPF)
        .set("endereco", a.Logradouro + QLatin1Char(' ') + a.Numero + QLatin1Char(' ') + a.Complemento)
        .set("bairro", a.Bairro)
        .set("cep", a.CEP)
        .set("cidade", a.Cidade)
        .set("uf", a.UF)
        .setCount("sequencial", sequencial + qsizetype(registros.size()));
    registros.push_back(w);
}

} // namespace talvex::bankslip::fibra
