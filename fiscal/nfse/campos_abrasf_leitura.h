#pragma once

// The names the ABRASF document readers take beside the layouts' tables: a group that stands under another
// name at another place of the layout, an old spelling, the name of its type, or what some cities send in
// its place. They are not all in the official packages, so they stay out of the tables held against them. A
// group read under several names lists them in the order they are looked for; the first present is read.

#include "fiscal/nfse/campos_abrasf2_prestador.h"
#include "fiscal/nfse/campos_abrasf2_rps.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/campos_abrasf2_tomador.h"
#include "fiscal/nfse/campos_abrasf_retorno.h"

namespace talvex::nfse::campos::leitura {

// The provider's identification inside its data (tcDadosPrestador); the data itself in the returned note.
inline constexpr char IdentificacaoPrestador[] = "IdentificacaoPrestador";
inline constexpr char PrestadorServico[] = "PrestadorServico";
// The taker as the returned note names it (and 2.04 the declaration's).
inline constexpr char TomadorServico[] = "TomadorServico";

namespace abrasf1 {
namespace f = campos::abrasf1;
// The note by its data, or by its identification in an answer that holds the rest beside it.
inline constexpr const char* InfNfse[] = {f::InfNfse::grupo.nome, f::IdentificacaoNfse::grupo.nome};
inline constexpr const char* Tomador[] = {TomadorServico, f::Tomador::grupo.nome};
// The building work as the cities spell it (and the writer writes it), then as the package does.
inline constexpr char ConstrucaoCivilCidades[] = "ConstrucaoCivil";
inline constexpr const char* ConstrucaoCivil[] = {ConstrucaoCivilCidades, f::ConstrucaoCivil::grupo.nome};
inline constexpr const char* NfseCancelamento[] = {retorno::cancelamento::NfseCancelamento,
                                                   "CancelamentoNfse"};
inline constexpr const char* Confirmacao[] = {retorno::cancelamento::Confirmacao::nome,
                                              retorno::cancelamento::ConfirmacaoCancelamento};

// Leaves some cities name otherwise, read when the layout's is empty.
namespace Servico {
inline constexpr talvex::dfe::Campo MunicipioPrestacaoServico =
    f::Servico::CodigoMunicipio.campo.comTag("MunicipioPrestacaoServico");
} // namespace Servico
namespace Endereco {
inline constexpr talvex::dfe::Campo EnderecoDescricao = f::Endereco::Endereco.comTag("EnderecoDescricao");
inline constexpr talvex::dfe::Campo Cidade = f::Endereco::CodigoMunicipio.comTag("Cidade");
inline constexpr talvex::dfe::Campo Estado = f::Endereco::Uf.comTag("Estado");
} // namespace Endereco
} // namespace abrasf1

namespace abrasf2 {
namespace f = campos::abrasf2;
inline constexpr const char* PrestadorServico[] = {leitura::PrestadorServico, f::Prestador::grupo.nome};
inline constexpr const char* Tomador[] = {TomadorServico, f::Tomador::grupo.nome};
// The note's declaration, or its RPS where a city puts it in its place.
inline constexpr const char* Declaracao[] = {retorno::nota::DeclaracaoPrestacaoServico, f::Rps::grupo.nome};
// The service under the name of its type, inside Servico.
inline constexpr char tcDadosServico[] = "tcDadosServico";
// Services a city lists one by one, each a Servico.
inline constexpr char ListaServicos[] = "ListaServicos";
// The provider's address beside its data, in the note of some cities.
inline constexpr char EnderecoPrestadorServico[] = "EnderecoPrestadorServico";

namespace Servico {
inline constexpr talvex::dfe::Campo MunicipioPrestacaoServico =
    f::Servico::CodigoMunicipio.comTag("MunicipioPrestacaoServico");
} // namespace Servico
} // namespace abrasf2

} // namespace talvex::nfse::campos::leitura
