// The steps the banks' return readers share: what a return names of the assignor and of each title, taken
// as the bank reads it.
#include "bankslip/ruve_banco_class.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <algorithm>
#include <iterator>

void TRUVeBancoClass::TomarCedenteDoRetorno(const talvex::bankslip::CedenteDoRetorno& ALido,
                                            talvex::bankslip::TomadaInscricao AInscricao) {
    TRUVeCedente* cedente = boleto()->Cedente();
    // The file's tax id, branch and account are numbers: a letter or a sign there, dropped, would name
    // another assignor.
    const auto numero = [](const std::optional<QString>& lido, const char* campo) {
        if (!lido)
            return;
        const QString digitos = lido->trimmed();
        if (!std::all_of(digitos.cbegin(), digitos.cend(),
                         [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }))
            throw talvex::bankslip::ECnabCampoInvalido(talvex::bankslip::cnabLinhaEmLeitura(),
                                                       QString::fromUtf8(campo), *lido,
                                                       QStringLiteral("não é um número"));
    };
    numero(ALido.inscricao, "CNPJ/CPF do beneficiário");
    numero(ALido.agencia, "agência do beneficiário");
    numero(ALido.conta, "conta do beneficiário");
    const auto tomarTipo = [&] {
        if (ALido.pessoaFisica)
            cedente->TipoInscricao =
                *ALido.pessoaFisica ? TRUVePessoaCedente::pFisica : TRUVePessoaCedente::pJuridica;
    };
    if (!AInscricao.tipoDepois)
        tomarTipo();
    if (ALido.nome)
        cedente->Nome = *ALido.nome;
    if (ALido.inscricao) {
        try {
            cedente->SetCNPJCPF(*ALido.inscricao);
        } catch (const ERUVeException&) {
            // The titles are read either way when the bank leaves such a tax id as it was.
            if (!AInscricao.tolerante)
                throw;
        }
    }
    if (AInscricao.tipoDepois)
        tomarTipo();
    if (ALido.agencia)
        cedente->SetAgencia(*ALido.agencia);
    if (ALido.agenciaDigito)
        cedente->AgenciaDigito = *ALido.agenciaDigito;
    if (ALido.conta)
        cedente->SetConta(*ALido.conta);
    if (ALido.contaDigito)
        cedente->ContaDigito = *ALido.contaDigito;
    if (ALido.codigo)
        cedente->CodigoCedente = *ALido.codigo;
    if (ALido.convenio)
        cedente->Convenio = *ALido.convenio;
}

int TRUVeBancoClass::TomarOcorrenciaDoRetorno(TRUVeTitulo* ATitulo,
                                              const talvex::bankslip::CnabRecordReader& ARegistro,
                                              CodigoOcorrencia AComo, const char* ACampo) {
    const int codigo = int(ARegistro.integer(ACampo));
    ATitulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
    switch (AComo) {
    case CodigoOcorrencia::ComoLido:
        ATitulo->OcorrenciaOriginal.SetCodeFromReturn(ARegistro.text(ACampo));
        break;
    case CodigoOcorrencia::Lido:
        ATitulo->OcorrenciaOriginal.SetCodeFromReturn(
            talvex::bankslip::codigoOcorrenciaLido(ARegistro.view(ACampo)));
        break;
    case CodigoOcorrencia::DoisDigitos:
        ATitulo->OcorrenciaOriginal.SetCodeFromReturn(talvex::bankslip::twoDigitCode(codigo));
        break;
    }
    return codigo;
}

void TRUVeBancoClass::TomarLiquidacaoDoRetorno400(TRUVeTitulo* ATitulo, int AOcorrencia,
                                                  const QString& ACodigo) {
    if ((AOcorrencia >= 5 && AOcorrencia <= 8) || AOcorrencia == 15 || AOcorrencia == 46) {
        ATitulo->CodigoLiquidacao = ACodigo;
        ATitulo->CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(ATitulo->OcorrenciaOriginal.Tipo);
    }
}

void TRUVeBancoClass::TomarCaracteristicaDoRetorno(TRUVeTitulo* ATitulo, int ACodigo, int AAte) {
    using C = TRUVeCaracTitulo;
    static constexpr C kCaracteristicas[] = {C::tcSimples, C::tcVinculada, C::tcCaucionada, C::tcDescontada,
                                             C::tcVendor};
    if (ACodigo >= 1 && ACodigo <= AAte && ACodigo <= int(std::size(kCaracteristicas)))
        ATitulo->CaracTitulo = kCaracteristicas[ACodigo - 1];
}

void TRUVeBancoClass::TomarMotivoDoRetorno(TRUVeTitulo* ATitulo, const QString& ACodigo,
                                           MotivoRetorno AMotivo) {
    ATitulo->MotivoRejeicaoComando << ACodigo;
    const TRUVeTipoOcorrencia tipo = ATitulo->OcorrenciaOriginal.Tipo;
    QString descricao;
    if (AMotivo == MotivoRetorno::Texto)
        descricao = CodMotivoRejeicaoToDescricao(tipo, ACodigo);
    else if (AMotivo == MotivoRetorno::Numero)
        descricao = CodMotivoRejeicaoToDescricao(tipo, int(talvex::bankslip::integerOrZero(ACodigo)));
    else if (const talvex::bankslip::TabelaMotivos* tabela = MotivosRejeicao())
        descricao = talvex::bankslip::motivoDoCodigo(*tabela, tipo, ACodigo);
    ATitulo->DescricaoMotivoRejeicaoComando << descricao;
}

talvex::bankslip::CnabRecordReader
TRUVeBancoClass::HeaderDoRetorno(const talvex::bankslip::CnabRecordLayout& ALayout,
                                 const QStringList& ARetorno, RecusaBanco ARecusa, int ANumero) const {
    talvex::bankslip::CnabRecordReader header(ALayout, ARetorno.value(0), 1);
    if (ARecusa == RecusaBanco::PelaConta)
        ChecarBancoDoRetorno(header.integer("banco", -1));
    else if (header.integer("banco", -1) != (ANumero != 0 ? ANumero : fpNumero))
        RecusarRetornoDeOutroBanco();
    return header;
}
