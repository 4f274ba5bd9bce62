// The standard CNAB 400 header, detail and trailer a bank's table changes, filled from the assignor, the
// title and the hooks.
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/cnab_remittance.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QDateTime>
#include <vector>

using talvex::bankslip::CnabRecordLayout;
using talvex::bankslip::CnabRecordWriter;
using talvex::bankslip::RemessaRegistro;

QDate talvex::bankslip::dataDesde2000(const QDate& AData) {
    return AData.isValid() && AData >= QDate(2000, 1, 1) ? AData : QDate();
}

QString talvex::bankslip::dataDesconto400(const TRUVeTitulo& ATitulo) {
    if (!(ATitulo.ValorDesconto > Currency(0)))
        return QStringLiteral("000000");
    return ATitulo.DataDesconto.isValid() && ATitulo.DataDesconto > QDate(2000, 1, 1)
               ? ATitulo.DataDesconto.toString(QStringLiteral("ddMMyy"))
               : QStringLiteral("777777");
}

std::vector<CnabRecordWriter> talvex::bankslip::cnabNotasFiscais400(const CnabRecordLayout& layout,
                                                                    TRUVeTitulo* titulo,
                                                                    qsizetype sequencial) {
    static const char* const ids[3][4] = {{"numero1", "valor1", "emissao1", "chave1"},
                                          {"numero2", "valor2", "emissao2", "chave2"},
                                          {"numero3", "valor3", "emissao3", "chave3"}};
    std::vector<CnabRecordWriter> registros;
    TRUVeListadeNFes& notas = titulo->ListaDadosNFe();
    for (int i = 0; i < notas.Count(); i += 3) {
        CnabRecordWriter w(layout);
        for (int j = 0; j < 3 && i + j < notas.Count(); ++j) {
            const TRUVeDadosNFe* n = notas[i + j];
            w.set(ids[j][0], n->NumNFe)
                .setAmount(ids[j][1], n->ValorNFe)
                .setDate(ids[j][2], n->EmissaoNFe)
                .set(ids[j][3], n->ChaveNFe);
        }
        w.setCount("sequencial", sequencial + qsizetype(registros.size()));
        registros.push_back(w);
    }
    return registros;
}

QDate TRUVeBancoClass::DataGravacao400() const {
    const TRUVeBoleto* comp = boleto();
    return comp->DataArquivo.isValid() ? comp->DataArquivo : comp->Now().date();
}

CnabRecordWriter TRUVeBancoClass::Header400(const CnabRecordLayout& ALayout, int ANumeroRemessa,
                                            const QDate& AData) {
    const TRUVeCedente* c = boleto()->Cedente();
    return RemessaRegistro(ALayout, &CampoPreenchido)
        .texto("codigoCedente", c->CodigoCedente)
        .texto("nomeCedente", c->Nome)
        .contagem("banco", Numero())
        .texto("nomeBanco", Nome())
        .data("dataGravacao", AData)
        .texto("codParametroMovimento", fpCodParametroMovimento)
        .contagem("numeroRemessa", ANumeroRemessa)
        .registro();
}

CnabRecordWriter TRUVeBancoClass::Detalhe400(const CnabRecordLayout& ALayout, TRUVeTitulo* ATitulo,
                                             int ASequencial) {
    const TRUVeCedente* c = boleto()->Cedente();
    TRUVeTitulo* t = ATitulo;
    const TRUVeSacado& s = t->Sacado();
    RemessaRegistro r(ALayout, &CampoPreenchido);
    if (r.preenche("tipoInscricaoCedente"))
        r.texto("tipoInscricaoCedente", QLatin1Char('0') + DefineTipoInscricaoCedente());
    r.texto("inscricaoCedente", c->CNPJCPF())
        .texto("codigoCedente", c->CodigoCedente)
        .texto("usoEmpresa", t->SeuNumero)
        .texto("carteira", t->Carteira());
    if (r.preenche("ocorrencia"))
        r.texto("ocorrencia", DefineMovimento400(t));
    r.texto("numeroDocumento", t->NumeroDocumento)
        .data("vencimento", t->Vencimento())
        .valor("valor", t->ValorDocumento());
    if (r.preenche("especie"))
        r.texto("especie", DefineEspecieDoc(t));
    if (r.preenche("aceite"))
        r.texto("aceite", DefineAceite(t));
    r.data("dataDocumento", t->DataDocumento);
    if (r.preenche("instrucoes"))
        r.texto("instrucoes", DefineInstrucoesProtestoBaixa(t));
    r.valor("mora", (long double)t->ValorMoraJuros)
        .data("dataDesconto", t->DataDesconto)
        .valor("desconto", t->ValorDesconto)
        .valor("iof", t->ValorIOF)
        .valor("abatimento", t->ValorAbatimento);
    if (r.preenche("tipoInscricaoSacado"))
        r.texto("tipoInscricaoSacado", DefineTipoInscricaoSacado(t));
    r.texto("inscricaoSacado", s.CNPJCPF).texto("nomeSacado", s.NomeSacado);
    if (r.preenche("endereco"))
        r.texto("endereco", s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento);
    return r.texto("bairro", s.Bairro)
        .texto("cep", s.CEP)
        .texto("cidade", s.Cidade)
        .texto("uf", s.UF)
        .contagem("sequencial", ASequencial)
        .registro();
}

CnabRecordWriter TRUVeBancoClass::Trailer400(const CnabRecordLayout& ALayout, int ASequencial) {
    return RemessaRegistro(ALayout, &CampoPreenchido).contagem("sequencial", ASequencial).registro();
}

namespace {

// The record at the end of the file, through the bank's change to its text when it has one.
void remessa400Acrescentar(const talvex::bankslip::TabelasRemessa400& ATabelas,
                           const CnabRecordWriter& ARegistro, talvex::bankslip::RemittanceFile& ARemessa) {
    if (ATabelas.ajuste)
        ARemessa.append(ATabelas.ajuste(ARegistro.line()));
    else
        ARegistro.appendTo(ARemessa);
}

} // namespace

void TRUVeBancoClass::GerarRegistroHeader400(int NumeroRemessa, talvex::bankslip::RemittanceFile& ARemessa) {
    ChecarRemessa400();
    static const Tabelas400 generico{nullptr, nullptr, nullptr, true};
    const Tabelas400* t = LayoutsRemessa400();
    if (!t)
        t = &generico;
    NumeroRemessa400 = NumeroRemessa;
    QtdRegs400 = 0;
    VlrRegs400 = Currency();
    CnabRecordWriter w =
        Header400(t->header ? *t->header : talvex::bankslip::generic::header400(), NumeroRemessa,
                  t->dataDoArquivo ? DataGravacao400() : boleto()->Now().date());
    CompletarHeader400(w);
    remessa400Acrescentar(*t, w, ARemessa);
}

void TRUVeBancoClass::GerarRegistroTransacao400(TRUVeTitulo* ATitulo,
                                                talvex::bankslip::RemittanceFile& ARemessa) {
    ChecarRemessa400();
    const Tabelas400* t = LayoutsRemessa400();
    if (!t || !t->detalhe)
        return;
    CnabRecordWriter w = Detalhe400(DetalheRemessa400(ATitulo, *t), ATitulo, ARemessa.size() + 1);
    CompletarDetalhe400(ATitulo, w);
    const QString apendice = ApendiceDetalhe400(ATitulo);
    std::vector<CnabRecordWriter> seguintes;
    RegistrosSeguintes400(ATitulo, ARemessa.size() + 2, seguintes);
    // Every record of the title is formed before any is added, and the title counted after: a refused one
    // leaves the file and the counters as they were.
    for (const CnabRecordWriter& r : seguintes)
        static_cast<void>(r.line());
    if (apendice.isEmpty()) {
        remessa400Acrescentar(*t, w, ARemessa);
    } else {
        const QString linha = w.line() + apendice;
        ARemessa.append(t->ajuste ? t->ajuste(linha) : linha);
    }
    for (const CnabRecordWriter& r : seguintes)
        remessa400Acrescentar(*t, r, ARemessa);
    ++QtdRegs400;
    VlrRegs400 += ATitulo->ValorDocumento();
}

void TRUVeBancoClass::GerarRegistroTrailler400(talvex::bankslip::RemittanceFile& ARemessa) {
    ChecarRemessa400();
    const Tabelas400* t = LayoutsRemessa400();
    if (!t) {
        Trailer400(talvex::bankslip::generic::trailer400(), ARemessa.size() + 1).appendTo(ARemessa);
        return;
    }
    // The standard path's trailer carries the file's records (itself included), those between its header and
    // trailer, the titles it counted, their values and the file's number.
    RemessaRegistro r(t->trailer ? *t->trailer : talvex::bankslip::generic::trailer400(), &CampoPreenchido);
    CnabRecordWriter& w = r.contagem("sequencial", ARemessa.size() + 1)
                              .contagem("registros", ARemessa.size() + 1)
                              .contagem("registrosTitulos", ARemessa.size() - 1)
                              .contagem("quantidade", QtdRegs400)
                              .valor("valorTotal", VlrRegs400)
                              .contagem("numeroRemessa", NumeroRemessa400)
                              .registro();
    CompletarTrailer400(w);
    remessa400Acrescentar(*t, w, ARemessa);
}
