// Banese: the CNAB 240 remittance (segments P, Q and R) and return (segments T, U and W).
#include "bankslip/banks/ruve_banco_banese.h"

#include "bankslip/banks/ruve_banco_banese_records.h"
#include "bankslip/banks/ruve_bancos_asbace.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <algorithm>
#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The segments of a title all carry its number in the batch; the batch trailer counts and sums the titles.
const TRUVeBancoClass::Tabelas240* TRUVeBancoBanese::LayoutsRemessa240() const {
    static const Tabelas240 t{.headerArquivo = &banese::headerArquivo240(),
                              .headerLote = &banese::headerLote240(),
                              .segmentoP = &banese::segmentoP(),
                              .segmentoQ = &banese::segmentoQ(),
                              .segmentoR = &banese::segmentoR(),
                              .trailerLote = &banese::trailerLote240(),
                              .trailerArquivo = &cnab240::trailerArquivo(),
                              .numeroDoTitulo = true};
    return &t;
}

void TRUVeBancoBanese::CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) {
    const TRUVeCedente* c = boleto()->Cedente();
    AArquivo.set("agenciaDigito", c->AgenciaDigito)
        .set("contaDigito", c->ContaDigito)
        .set("reservadoEmpresa", boleto()->Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO");
    ALote.set("agenciaDigito", c->AgenciaDigito).set("contaDigito", c->ContaDigito);
}

QString TRUVeBancoBanese::DefineNossoNumero240(TRUVeTitulo* ATitulo) {
    return onlyDigits(ATitulo->NossoNumero());
}

void TRUVeBancoBanese::CompletarSegmentos240(TRUVeTitulo* t, Registro240& p, Registro240& q, Registro240* r) {
    // The bank's CNAB 240 has no movement codes of its own here: any other request would reach it as a
    // new registration.
    if (t->OcorrenciaOriginal.Tipo != O::toRemessaRegistrar)
        throw ERUVeBoleto(QStringLiteral("Título %1: a remessa CNAB 240 do Banese só registra títulos; a "
                                         "ocorrência \"%2\" não pode ser enviada.")
                              .arg(t->NumeroDocumento, tipoOcorrenciaDescricao(t->OcorrenciaOriginal.Tipo)));
    const TRUVeSacado& s = t->Sacado();
    const bool juros = t->ValorMoraJuros > 0;
    const QString codigoMora = juros && t->CodigoMora().isEmpty() ? QStringLiteral("1")
                               : t->CodigoMora().isEmpty()        ? QStringLiteral("3")
                                                                  : t->CodigoMora().left(1);
    const bool desconto = t->ValorDesconto > Currency();
    const bool protesto = t->DataProtesto().isValid() && t->DiasDeProtesto() >= 1;
    const bool baixa = t->DataBaixa.isValid() && t->DataBaixa > t->Vencimento();
    const bool codigoBaixa1 = !t->DataProtesto().isValid() || t->DataProtesto() <= t->Vencimento() || baixa;

    p.set("especie", asbace::codigoEspecie240(t->EspecieDoc, Qt::CaseInsensitive, true))
        .set("codigoMora", codigoMora)
        .set("codigoDesconto", desconto ? "1" : "0")
        .set("usoEmpresa", fitLeft(t->SeuNumero.isEmpty() ? t->NumeroDocumento : t->SeuNumero, 25))
        .set("codigoProtesto", protesto ? "1" : "3")
        .set("codigoBaixa", codigoBaixa1 ? "1" : "2")
        .setCount("diasBaixa", baixa ? t->Vencimento().daysTo(t->DataBaixa) : 60);

    const TRUVeSacadoAvalista& avalista = s.SacadoAvalista;
    q.set("tipoInscricaoAvalista", avalista.NomeAvalista.isEmpty()             ? "0"
                                   : avalista.Pessoa == TRUVePessoa::pJuridica ? "2"
                                                                               : "1");
    r->set("codigoMulta", !(t->PercentualMulta > 0) ? "0" : t->MultaValorFixo ? "1" : "2");
}

void TRUVeBancoBanese::LerRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    if (!ARetorno.value(0).startsWith(QLatin1String("047")))
        throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome());
    const CnabRecordReader header(banese::retornoHeaderArquivo240(), ARetorno.at(0), 1);
    const CnabRecordReader lote(banese::retornoHeaderLote240(), ARetorno.value(1), 2);
    const QString nome = header.trimmed("nomeEmpresa");
    const QString agencia = header.trimmed("agencia");
    const QString conta = header.trimmed("conta");
    const QString contaDigito = header.text("digitoConta");
    const int numeroArquivo = int(header.integer("numeroArquivo"));
    const QDate dataArquivo = lote.date("dataGravacao");
    const QDate dataCredito = lote.date("dataCredito");
    const TRUVeCedente* c = comp->Cedente();
    const QString cnpjcpf =
        c->TipoInscricao == TRUVePessoaCedente::pJuridica
            ? (lote.text("inicioInscricao") + lote.text("inscricaoFisica")).trimmed().right(14)
            : lote.trimmed("inscricaoFisica");
    ValidarDadosRetorno(agencia, conta + contaDigito, cnpjcpf, true);

    // Every segment is read before anything changes; the fields are found once for the whole file.
    const CnabRecordLayout& layoutT = banese::retornoSegmentoT();
    const CnabRecordLayout& layoutW = cnab240::segmentoW();
    const CnabField &fNossoNumero = layoutT.field("nossoNumero"), &fOcorrenciaW = layoutW.field("ocorrencia");
    const std::vector<RetornoTitulo240> titulos =
        coletarTitulos240(ARetorno, layoutT, {"ocorrencia", "vencimento", "valor", "tarifa"},
                          cnab240::segmentoU(), u"W", &layoutW);
    for (const RetornoTitulo240& lido : titulos) {
        const QStringView lido9 = lido.t.view(fNossoNumero).trimmed();
        if (!std::all_of(lido9.begin(), lido9.end(),
                         [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }) ||
            integerOrZero(lido9) > 999999999)
            throw ECnabCampoInvalido(lido.t.lineNumber(), QStringLiteral("nossoNumero"),
                                     lido.t.text(fNossoNumero),
                                     QStringLiteral("o nosso número do Banese tem até 9 dígitos"));
        for (const CnabRecordReader& w : lido.outros)
            w.integer(fOcorrenciaW);
    }

    if (comp->LeCedenteRetorno) {
        TRUVeCedente* ced = comp->Cedente();
        ced->Nome = nome;
        ced->SetCNPJCPF(cnpjcpf);
        ced->SetAgencia(agencia);
        ced->AgenciaDigito = QStringLiteral("0");
        ced->SetConta(conta);
        ced->ContaDigito = contaDigito;
        ced->CodigoCedente = conta + contaDigito;
        ced->TipoInscricao = lote.text("tipoInscricao") == QLatin1String("1") ? TRUVePessoaCedente::pFisica
                                                                              : TRUVePessoaCedente::pJuridica;
    }
    comp->NumeroArquivo = numeroArquivo;
    if (dataArquivo.isValid())
        comp->DataArquivo = dataArquivo;
    if (dataCredito.isValid())
        comp->DataCreditoLanc = dataCredito;
    comp->ListadeBoletos().Clear();
    const auto campo = [&](const char* id) -> const CnabField& { return layoutT.field(id); };
    const CnabField &fOcorrencia = campo("ocorrencia"), &fSeuNumero = campo("seuNumero"),
                    &fNumeroDocumento = campo("numeroDocumento"), &fNomePagador = campo("nomePagador"),
                    &fCarteira = campo("carteira"), &fBancoCobrador = campo("bancoCobrador"),
                    &fAgenciaCobradora = campo("agenciaCobradora"), &fMotivos = campo("motivos"),
                    &fFormaPagamento = campo("formaPagamento"), &fMotivoW = layoutW.field("motivo");
    CnabDataRepetida vencimento(campo("vencimento"));
    CnabValorRepetido valor(campo("valor")), tarifa(campo("tarifa"));
    CamposU240 camposU(cnab240::segmentoU());
    TRUVeCarteirasLidas carteiras;
    // Titles of a file mostly share the payer's name when the bank leaves it blank, the collecting agency
    // and the motives: the last title's texts are taken again when the line holds the same.
    const auto mesmoTexto = [](QString& guardado, QStringView lido) -> const QString& {
        if (guardado.isNull() || !cnabMesmoTexto(lido, guardado))
            guardado = lido.toString();
        return guardado;
    };
    QString nomeLido, agenciaLida;
    const TRUVeTitulo* anterior = nullptr;
    const RetornoTitulo240* lidoAnterior = nullptr;
    // The motives of a title hang only on its occurrence, its channel and its W segments' codes.
    const auto mesmosMotivos = [&](const RetornoTitulo240& a, const RetornoTitulo240& b) {
        if (a.t.view(fOcorrencia) != b.t.view(fOcorrencia) || a.t.view(fMotivos) != b.t.view(fMotivos) ||
            a.outros.size() != b.outros.size())
            return false;
        for (qsizetype k = 0; k < a.outros.size(); ++k)
            if (a.outros[k].view(fMotivoW) != b.outros[k].view(fMotivoW) ||
                a.outros[k].view(fOcorrenciaW) != b.outros[k].view(fOcorrenciaW))
                return false;
        return true;
    };
    for (const RetornoTitulo240& lido : titulos) {
        const CnabRecordReader& t = lido.t;
        TRUVeTitulo* titulo = comp->CriarTituloNaLista();
        const int ocorrencia = int(t.integer(fOcorrencia));
        titulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        const QStringView codigoLido = t.view(fOcorrencia);
        // Two digits, as nearly every code is: the shared text of its number.
        titulo->OcorrenciaOriginal.SetCodeFromReturn(codigoLido.size() == 2 && codigoLido[0].isDigit() &&
                                                             codigoLido[1].isDigit()
                                                         ? twoDigitCode(ocorrencia)
                                                         : codigoLido.toString());
        titulo->SeuNumero = t.trimmed(fSeuNumero);
        titulo->NumeroDocumento = t.text(fNumeroDocumento);
        titulo->Sacado().NomeSacado = mesmoTexto(nomeLido, t.view(fNomePagador));
        const QDate dataVencimento = vencimento(t);
        if (dataVencimento.isValid())
            titulo->SetVencimento(dataVencimento);
        titulo->SetValorDocumento(valor(t));
        titulo->ValorDespesaCobranca = tarifa(t);
        // Zero-filled to the field by the bank: the number, checked above to fit nine digits.
        titulo->SetNossoNumero(QString::number(integerOrZero(t.view(fNossoNumero))));
        carteiras.Aplicar(titulo, t.view(fCarteira));
        const qint64 bancoCobrador =
            t.view(fBancoCobrador).trimmed().isEmpty() ? 0 : t.integer(fBancoCobrador, -1);
        titulo->Liquidacao.Banco = bancoCobrador == 0 ? 104 : int(bancoCobrador);
        titulo->Liquidacao.Agencia = mesmoTexto(agenciaLida, t.view(fAgenciaCobradora));
        titulo->Liquidacao.Origem.clear();
        const QStringView canal = t.view(fMotivos);
        bool canalNumerico = false;
        const qint64 motivo = textToInteger(canal, canalNumerico);
        if (ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 17) {
            titulo->CodigoLiquidacao = anterior && canal == anterior->CodigoLiquidacao
                                           ? anterior->CodigoLiquidacao
                                           : canal.toString();
            titulo->CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(canalNumerico ? int(motivo) : 0);
            const qint64 forma = integerOrZero(t.view(fFormaPagamento));
            titulo->Liquidacao.FormaPagto = forma == 1   ? QStringLiteral("Dinheiro")
                                            : forma == 2 ? QStringLiteral("Cheque")
                                                         : QString();
        }
        if (std::all_of(titulo->SeuNumero.cbegin(), titulo->SeuNumero.cend(),
                        [](QChar c) { return c == QLatin1Char('0'); })) {
            titulo->SeuNumero = titulo->NossoNumero();
            titulo->NumeroDocumento = titulo->NossoNumero();
        }
        if (lido.u)
            camposU.aplicar(titulo, *lido.u);
        if (lidoAnterior && mesmosMotivos(lido, *lidoAnterior)) {
            titulo->MotivoRejeicaoComando = anterior->MotivoRejeicaoComando;
            titulo->DescricaoMotivoRejeicaoComando = anterior->DescricaoMotivoRejeicaoComando;
        } else {
            if ((ocorrencia == 2 || ocorrencia == 3 || ocorrencia == 26 || ocorrencia == 30) &&
                canalNumerico && motivo != 0) {
                titulo->MotivoRejeicaoComando << QString::number(motivo);
                titulo->DescricaoMotivoRejeicaoComando
                    << CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, int(motivo));
            }
            // A motive of the payer's segment that is not a number is kept as the bank wrote it.
            for (const CnabRecordReader& w : lido.outros) {
                const QString codigo = w.text(fMotivoW);
                titulo->MotivoRejeicaoComando << codigo;
                bool numero = false;
                const int n = int(textToInteger(codigo, numero));
                titulo->DescricaoMotivoRejeicaoComando
                    << (numero ? CodMotivoRejeicaoToDescricao(
                                     CodOcorrenciaToTipo(int(w.integer(fOcorrenciaW))), n)
                               : codigo);
            }
        }
        anterior = titulo;
        lidoAnterior = &lido;
    }
}
